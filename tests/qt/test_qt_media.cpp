// The Qt backend's sound bytes and help viewer: malformed WAVE files play nothing, help files open or say why not.
#include <QListWidget>
#include <QString>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/embed/resources.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/sound.h"
#include "platform/runtime/runtime.h"
#include "tests/qt/lecture_aide.h"
#include "tests/qt/qt_fixture.h"

using namespace rt;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes Sound38() {
    auto r = FindResource("WAVE", "38");
    return Bytes(r.begin(), r.end());
}

void Put16(Bytes& b, std::size_t at, unsigned v) {
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}

std::size_t Find(const Bytes& b, const char* tag) {
    for (std::size_t i = 12; i + 4 <= b.size(); ++i)
        if (std::memcmp(&b[i], tag, 4) == 0) return i;
    return b.size();
}

// The built-in click is 200 samples of 8-bit mono at 11025 Hz.
TEST(WaveTest, AcceptsTheBuiltInClick) {
    const Bytes wave = Sound38();
    auto pcm = qt::ParseWave(wave);
    ASSERT_TRUE(pcm.has_value());
    EXPECT_EQ(pcm->rate, 11025);
    EXPECT_EQ(pcm->samples.size(), 200u);
}

// Each kind of damage makes the bytes unplayable rather than read out of bounds.
TEST(WaveTest, RefusesMalformedBytes) {
    struct Case {
        const char* what;
        void (*damage)(Bytes&);
    };
    const Case cases[] = {
        {"truncated in the samples", [](Bytes& b) { b.resize(b.size() - 50); }},
        {"truncated in a header", [](Bytes& b) { b.resize(30); }},
        {"not RIFF", [](Bytes& b) { b[0] = 'X'; }},
        {"16-bit samples", [](Bytes& b) { Put16(b, Find(b, "fmt ") + 8 + 14, 16); }},
        {"stereo", [](Bytes& b) { Put16(b, Find(b, "fmt ") + 8 + 2, 2); }},
        {"compressed", [](Bytes& b) { Put16(b, Find(b, "fmt ") + 8, 2); }},
        {"no data chunk", [](Bytes& b) { std::memcpy(&b[Find(b, "data")], "junk", 4); }},
        {"empty", [](Bytes& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        Bytes wave = Sound38();
        c.damage(wave);
        EXPECT_FALSE(qt::ParseWave(wave).has_value()) << c.what;
    }
}

// The help reader lies beside the program, which is the build folder here.
class QtMediaTest : public QtTest {
protected:
    QtMediaTest() { Runtime::Current().programFolder = PAROLIX_BINARY_DIR; }
};

// The entries of one list of the viewer: its contents tree (tab 0) or the first list of another tab.
QStringList Entries(const qt::HelpViewer& help, int tab) {
    QWidget* page = help.findChild<QTabWidget*>()->widget(tab);
    QStringList entries;
    if (auto* tree = qobject_cast<QTreeWidget*>(page)) {
        for (auto* item : tree->findItems("", Qt::MatchContains | Qt::MatchRecursive)) entries << item->text(0);
    } else {
        const auto* list = page->findChild<QListWidget*>();
        for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    }
    return entries;
}

// Playing, cutting and stopping, with or without an audio device and whatever the bytes: once the stop has taken
// effect on the player's thread, it holds none of the sounds it was handed.
TEST_F(QtMediaTest, PlayerLetsGoOfEverySoundOnceStopped) {
    std::vector<std::weak_ptr<const Bytes>> remis;
    const auto joue = [&](Bytes octets) {
        auto tampon = std::make_shared<const Bytes>(std::move(octets));
        remis.push_back(tampon);
        screen().PlaySound(38, std::move(tampon));
    };
    joue(Sound38());
    joue({'R', 'I', 'F', 'F'});
    screen().PlaySound(2, nullptr);
    joue(Sound38());
    screen().StopSound();
    screen().StopSound();
    DoEvents();
    const auto relaches = [&] {
        return std::ranges::all_of(remis, [](const auto& tampon) { return tampon.expired(); });
    };
    EXPECT_TRUE(QTest::qWaitFor(relaches, 10000));
}

// The viewer shows a page for a known context, the contents and a notice for an unknown one, and says when the file is
// missing.
TEST_F(QtMediaTest, HelpViewerOpensContextsOrSaysWhy) {
    struct Case {
        std::string file;
        long context;
        const char* inPage;  // null: any non-empty page
        bool notice;
    };
    const std::string help = PAROLIX_HELP_FILE;
    const Case cases[] = {
        {help, 10, nullptr, false},
        {"  " + help + " >main", 8, nullptr, false},
        {help, 9999, nullptr, true},
        {"/nulle/part/aide.chm", 10, "Le fichier d'aide « aide.chm » est introuvable ou endommagé.", false},
    };
    for (const Case& c : cases) {
        screen().OpenHelp({c.file, HelpCommand::Context, c.context, {}});
        ASSERT_NE(screen().Help(), nullptr);
        ASSERT_TRUE(FinDeLecture(*screen().Help()));
        const QString page = screen().Help()->PageText();
        if (c.inPage) EXPECT_TRUE(page.contains(QString::fromUtf8(c.inPage))) << page.toStdString();
        else EXPECT_GT(page.trimmed().size(), 20) << c.file << " " << c.context;
        EXPECT_EQ(screen().Help()->Notice().contains("Rubrique introuvable"), c.notice) << c.context;
    }
}

// Without its reader beside the program, the viewer names the missing reader, not the help file.
TEST_F(QtMediaTest, HelpViewerSaysWhenItsReaderIsMissing) {
    Runtime::Current().programFolder = "/nulle/part";
    screen().OpenHelp({PAROLIX_HELP_FILE, HelpCommand::Context, 10, {}});
    const QString page = screen().Help()->PageText();
    EXPECT_TRUE(page.contains("Le lecteur d'aide « parolix-aide » est introuvable à côté du programme."))
        << page.toStdString();
}

// Two contexts open two different pages.
TEST_F(QtMediaTest, HelpContextsOpenTheirOwnPages) {
    screen().OpenHelp({PAROLIX_HELP_FILE, HelpCommand::Context, 10, {}});
    ASSERT_TRUE(FinDeLecture(*screen().Help()));
    const QString jeu = screen().Help()->PageText();
    screen().OpenHelp({PAROLIX_HELP_FILE, HelpCommand::Context, 8, {}});
    EXPECT_NE(screen().Help()->PageText(), jeu);
}

// The contents, the index, a search for an accented word and the page it finds all keep their accents.
TEST_F(QtMediaTest, HelpViewerKeepsAccents) {
    screen().OpenHelp({PAROLIX_HELP_FILE, HelpCommand::Search, 0, "fenêtre"});
    ASSERT_NE(screen().Help(), nullptr);
    ASSERT_TRUE(FinDeLecture(*screen().Help()));
    const struct {
        int tab;
        const char* entry;
    } cases[] = {
        {0, "La fenêtre de jeu"}, {0, "Le temps de réflexion"}, {1, "Règles du jeu"},          {1, "Chronomètre"},
        {1, "Épeler un mot"},     {2, "La fenêtre de jeu"},     {2, "La fenêtre de messages"},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(Entries(*screen().Help(), c.tab).contains(QString::fromUtf8(c.entry))) << c.tab << " " << c.entry;
    screen().OpenHelp({PAROLIX_HELP_FILE, HelpCommand::Context, 10, {}});
    EXPECT_TRUE(screen().Help()->PageText().contains("Toute la partie se déroule dans cette fenêtre."));
}

}  // namespace
