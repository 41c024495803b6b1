// The help viewer against hostile, damaged and slowly read help files: it loads only what the file holds, never
// makes the game wait for the help reader, reads a damaged file again once it has changed, a slow one at once.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/qt/help_viewer.h"
#include "platform/runtime/runtime.h"
#include "tests/qt/aide_hostile.h"
#include "tests/qt/lecture_aide.h"
#include "tests/qt/qt_fixture.h"
#include "tests/unit/fichier_chm.h"

namespace fs = std::filesystem;
using namespace rt;

namespace {

const fs::path endommagees = fs::path(PAROLIX_SOURCE_DIR) / "tests/fixtures/aide_endommagee";

fs::path DossierTemporaire() {
    char modele[] = "/tmp/parolix-aide-XXXXXX";
    return fs::path(mkdtemp(modele));
}

void Ecrit(const fs::path& chemin, const std::string& octets) { std::ofstream(chemin, std::ios::binary) << octets; }

class AideTest : public QtTest {
protected:
    AideTest() { Runtime::Current().programFolder = PAROLIX_BINARY_DIR; }
    ~AideTest() override {
        for (const auto& d : dossiers_) fs::remove_all(d);
    }
    fs::path Dossier() { return dossiers_.emplace_back(DossierTemporaire()); }
    qt::HelpViewer& Aide() { return *screen().Help(); }
    // A stand-in help reader in a program folder of its own: it logs each start, then does `travail`.
    void Lecteur(const std::string& travail) {
        if (programme_.empty()) programme_ = Dossier();
        Runtime::Current().programFolder = programme_.string();
        Ecrit(programme_ / chm::readerName, "#!/bin/sh\necho $$ >>'" + Journal() + "'\n" + travail + "\n");
        fs::permissions(programme_ / chm::readerName, fs::perms::owner_all);
    }
    // The stand-in readers started so far, by process number.
    std::vector<pid_t> Departs() const {
        std::vector<pid_t> lecteurs;
        std::ifstream in(Journal());
        for (pid_t pid; in >> pid;) lecteurs.push_back(pid);
        return lecteurs;
    }
    std::string Journal() const { return (programme_ / "journal").string(); }
    // F1 in the game window.
    void F1(const fs::path& aide) { screen().OpenHelp({aide.string(), HelpCommand::Context, 10, {}}); }
    void F1EtLecture(const fs::path& aide) {
        F1(aide);
        ASSERT_TRUE(FinDeLecture(Aide()));
    }

    std::vector<fs::path> dossiers_;
    fs::path programme_;
};

}  // namespace

// A page naming an endless device, a named pipe, local files by path, scheme or escape, and the network
// shows without them: none is opened, memory stays put; the file's own picture shows, an outside link
// leads nowhere.
TEST_F(AideTest, LoadsOnlyWhatTheFileHolds) {
    const fs::path local = Dossier();
    Ecrit(local / "lisible.txt", "SECRET LOCAL");
    Ecrit(local / "image.png", aide_hostile::Image(4, 4));
    const std::string d = local.string();
    const std::string page = "<html><head><title>Hostile</title><link rel=\"stylesheet\" href=\"file://" + d +
                             "/lisible.txt\"></head>"
                             "<body background=\"file://" +
                             d +
                             "/image.png\"><p>Page hostile</p>"
                             "<img src=\"file:///dev/zero\"><img src=\"file://" +
                             d + "/tube\"><img src=\"file://" + d +
                             "/lisible.txt\">"
                             "<img src=\"" +
                             d + "/image.png\"><img src=\"../../../.." + d + "/image.png\"><img src=\"" + d +
                             "/tube\">"
                             "<img src=\"http://127.0.0.1:9/image.png\"><p style=\"background-image: url(file://" +
                             d +
                             "/image.png)\">x</p>"
                             "<img src=\"dedans.png\"><a href=\"file://" +
                             d + "/lisible.txt\">lien</a></body></html>";
    const fs::path aide = Dossier() / "aide.chm";
    Ecrit(aide, aide_hostile::FichierAide({{"/hostile.htm", page}, {"/dedans.png", aide_hostile::Image(3, 2)}},
                                          "/hostile.htm"));
    const double avant = aide_hostile::MegaoctetsResidents();
    {
        aide_hostile::VeilleLocale veille(local);
        ASSERT_TRUE(fs::is_fifo(local / "tube"));
        F1EtLecture(aide);
        auto* page = Aide().findChild<QTextBrowser*>();
        ASSERT_NE(page, nullptr);
        page->document()->size();  // lays the whole page out, pictures included
        page->grab();
        emit page->anchorClicked(QUrl::fromLocalFile(QString::fromStdString(d + "/lisible.txt")));
        page->grab();
        EXPECT_TRUE(Aide().PageText().contains("Page hostile")) << Aide().PageText().toStdString();
        const QVariant image = page->document()->resource(QTextDocument::ImageResource, QUrl("dedans.png"));
        EXPECT_EQ(image.value<QImage>().size(), QSize(3, 2));
        EXPECT_EQ(veille.Atteint(), "");
    }
    EXPECT_LT(aide_hostile::MegaoctetsResidents() - avant, 64.0);
}

// Each damaged file kept from fuzzing: F1 returns at once while the reader works, then the viewer says the
// file is damaged; the next F1 says so again without starting the reader.
TEST_F(AideTest, ADamagedFileCostsOneReading) {
    for (const auto& entree : fs::directory_iterator(endommagees)) {
        SCOPED_TRACE(entree.path().filename().string());
        F1(entree.path());
        EXPECT_TRUE(Aide().Reading());
        EXPECT_TRUE(Aide().PageText().contains("Lecture de l'aide…")) << Aide().PageText().toStdString();
        ASSERT_TRUE(FinDeLecture(Aide()));
        EXPECT_TRUE(Aide().PageText().contains("introuvable ou endommagé")) << Aide().PageText().toStdString();
        F1(entree.path());
        EXPECT_FALSE(Aide().Reading());
        EXPECT_TRUE(Aide().PageText().contains("introuvable ou endommagé")) << Aide().PageText().toStdString();
    }
}

// A reader that logs each start, then works for long or fails at once: F1 returns while it works and the
// game's events are served meanwhile; F1 again leaves it at work; a changed file is read again by a new
// reader; a failed file is not read again until it changes, and then what it holds shows.
TEST_F(AideTest, TheReaderRunsBesideTheGameOncePerFile) {
    const fs::path aide = Dossier() / "aide.chm";
    Ecrit(aide, fichier_chm::FichierAide({{"/jeu.htm", "<p>jeu</p>"}}));

    Lecteur("exec sleep 30");
    F1(aide);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Departs().empty(); }, 20000));
    const pid_t premier = Departs().front();
    F1(aide);
    EXPECT_TRUE(Aide().Reading());
    EXPECT_EQ(::kill(premier, 0), 0) << "F1 again stopped the reader at work";
    EXPECT_EQ(Departs().size(), 1u);

    Lecteur("exit 1");
    Ecrit(aide, fichier_chm::FichierAide({{"/jeu.htm", "<p>jeu, autre</p>"}}));
    F1EtLecture(aide);
    EXPECT_EQ(Departs().size(), 2u);
    EXPECT_NE(::kill(premier, 0), 0) << "the reader of the file as it was still runs";
    F1(aide);
    EXPECT_FALSE(Aide().Reading()) << "the failed file was read again, unchanged";
    EXPECT_TRUE(Aide().PageText().contains("introuvable ou endommagé")) << Aide().PageText().toStdString();

    Runtime::Current().programFolder = PAROLIX_BINARY_DIR;
    Ecrit(aide, fichier_chm::FichierAide({{"/jeu.htm", "<p>la page du jeu</p>"}}));
    F1EtLecture(aide);
    EXPECT_TRUE(Aide().PageText().contains("la page du jeu")) << Aide().PageText().toStdString();
}

// A reader killed at the game's time limit, or ended by its own: the viewer says the reading took too long,
// and the next F1 on the same unchanged file starts a new reader, whose file then shows.
TEST_F(AideTest, AReadingOutOfTimeIsTriedAgain) {
    const fs::path aide = Dossier() / "aide.chm";
    for (const std::string travail : {"exec sleep 30", "kill -ALRM $$"}) {
        SCOPED_TRACE(travail);
        Ecrit(aide, fichier_chm::FichierAide({{"/jeu.htm", "<p>la page de " + travail + "</p>"}}));
        Lecteur(travail);
        F1EtLecture(aide);
        EXPECT_TRUE(Aide().PageText().contains("La lecture du fichier d'aide « aide.chm » a pris trop de temps"))
            << Aide().PageText().toStdString();
        const auto avant = Departs().size();
        Lecteur("exec '" PAROLIX_BINARY_DIR "/parolix-aide' \"$1\"");
        F1EtLecture(aide);
        EXPECT_EQ(Departs().size(), avant + 1) << "the file was not read again";
        EXPECT_TRUE(Aide().PageText().contains(QString::fromStdString("la page de " + travail)))
            << Aide().PageText().toStdString();
    }
}
