// Start-up: the defaults, "lisezmoi.txt" and its failures, and the display-settings check before the loading.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "app/demarrage.h"
#include "dictionaries/lignes.h"
#include "game/jeu.h"
#include "services/init.h"
#include "tests/testkit/partie.h"
#include "tests/unit/fichier_creux.h"
#include "tests/unit/garde_blocage.h"

namespace {

class DemarrageTest : public testkit::GameTest {
public:
    static std::string Lisezmoi(int lignes, const std::string& septieme = "https://parolix.fr/") {
        std::string octets;
        for (int i = 1; i <= lignes; ++i) octets += (i == 7 ? septieme : "ligne " + std::to_string(i)) + "\r\n";
        return octets;
    }

protected:
    // Runs the real start-up; the game window's modal display goes on until the time limit.
    void Demarre() {
        screen().timeLimit = 0.5;
        EXPECT_THROW(Main(), rt::headless::StopRun);
    }
};

// A start resets the defaults whatever they were, reads the design colours and blinks at 500 ms.
TEST_F(DemarrageTest, StartSetsTheDefaults) {
    INIT.DureeChrono = 45;
    INIT.Tour = 7;
    INIT.CompteMax = 3;
    Demarre();
    EXPECT_EQ(INIT.DureeChrono, 30);
    EXPECT_EQ(INIT.Tour, 1);
    EXPECT_EQ(INIT.CompteMax, 50);
    EXPECT_EQ(INIT.CrLf, "\r\n");
    EXPECT_EQ(INIT.CouleurConsonne, 0xFFC0C0u);
    EXPECT_EQ(INIT.CouleurVoyelle, 0xFFC0C0u);
    EXPECT_EQ(INIT.CouleurMessage, 0xFF8080u);
    EXPECT_EQ(JEU->FLASHEUR2.Interval(), 500);
    EXPECT_TRUE(screen().Window("JEU").visible);
}

struct CasLisezmoi {
    const char* nom;
    std::string octets;
    std::string adresse;
};

void PrintTo(const CasLisezmoi& c, std::ostream* os) { *os << c.nom; }

class LisezmoiLisible : public DemarrageTest, public ::testing::WithParamInterface<CasLisezmoi> {};

// Nine lines or more start the game; the 7th line is the web address exactly as it stands, its characters in the
// game's UTF-8 whether the file is written in UTF-8 or, as an 8-bit file, in Windows-1252.
TEST_P(LisezmoiLisible, StartsWithTheSeventhLineAsAddress) {
    WriteFile("lisezmoi.txt", GetParam().octets);
    Demarre();
    EXPECT_EQ(INIT.AdresseSite, GetParam().adresse);
    EXPECT_TRUE(screen().Boxes().empty());
    EXPECT_TRUE(screen().Window("JEU").visible);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, LisezmoiLisible,
    ::testing::Values(CasLisezmoi{"nine", DemarrageTest::Lisezmoi(9), "https://parolix.fr/"},
                      CasLisezmoi{"twenty", DemarrageTest::Lisezmoi(20), "https://parolix.fr/"},
                      CasLisezmoi{"blanks", DemarrageTest::Lisezmoi(9, "  http://x.fr/ "), "  http://x.fr/ "},
                      CasLisezmoi{"emptySeventh", DemarrageTest::Lisezmoi(9, ""), ""},
                      CasLisezmoi{"loneLineFeedsNoFinalEnd", "1\n2\n3\n4\n5\n6\nweb\n8\n9", "web"},
                      CasLisezmoi{"windows1252",
                                  DemarrageTest::Lisezmoi(9, "https://parolix.fr/r\xE8gles?\x80=\x9C\x81"),
                                  "https://parolix.fr/r\u00E8gles?\u20AC=\u0153\u0081"},
                      CasLisezmoi{"utf8", DemarrageTest::Lisezmoi(9, "https://parolix.fr/r\u00E8gles?\u20AC"),
                                  "https://parolix.fr/r\u00E8gles?\u20AC"},
                      // Not UTF-8 as a whole: an overlong slash, a lone continuation byte.
                      CasLisezmoi{"utf8LookAlikes", DemarrageTest::Lisezmoi(9, "http://x.fr/\xC0\xAF\xA9"),
                                  "http://x.fr/\u00C0\u00AF\u00A9"},
                      CasLisezmoi{"longestLine", DemarrageTest::Lisezmoi(9, std::string(dico::LongueurMaxLigne, 'w')),
                                  std::string(dico::LongueurMaxLigne, 'w')}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasEchec {
    const char* nom;
    std::optional<std::string> octets;                 // nothing: no such file
    void (*autreChose)(const std::filesystem::path&);  // puts something else than a file there
    std::string texte, titre;
};

void PrintTo(const CasEchec& c, std::ostream* os) { *os << c.nom; }

class LisezmoiIllisible : public DemarrageTest, public ::testing::WithParamInterface<CasEchec> {};

// A missing, short or odd file gives its message at once and ends the program with nothing else shown.
TEST_P(LisezmoiIllisible, EndsTheProgramAfterItsMessage) {
    const CasEchec& c = GetParam();
    std::filesystem::remove(folder() / "lisezmoi.txt");
    if (c.octets) WriteFile("lisezmoi.txt", *c.octets);
    if (c.autreChose) c.autreChose(folder() / "lisezmoi.txt");
    const garde::GardeBlocage garde;
    EXPECT_THROW(Main(), rt::ProgramEnd);
    ASSERT_EQ(screen().Boxes().size(), 1u);
    const rt::MessageBoxRequest& box = screen().Boxes()[0].box;
    EXPECT_EQ(box.text, c.texte);
    EXPECT_EQ(box.title, c.titre);
    EXPECT_EQ(box.icon, rt::Icon::Exclamation);
    EXPECT_EQ(box.buttons, rt::Buttons::Ok);
    for (const char* f : {"JEU", "Chargement", "MSG"}) EXPECT_FALSE(screen().Window(f).visible) << f;
}

const std::string Disque = "Problème sur le disque dur. Le programme est arrété.";

void Dossier(const std::filesystem::path& p) { std::filesystem::create_directory(p); }
void Tube(const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }
// A device that never ends a read.
void Peripherique(const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }

INSTANTIATE_TEST_SUITE_P(
    Cas, LisezmoiIllisible,
    ::testing::Values(CasEchec{"missing", std::nullopt, nullptr,
                               "Ce fichier est manquant; veuillez procéder à une ré-installation du programme.",
                               "lisezmoi.txt"},
                      CasEchec{"eightLines", DemarrageTest::Lisezmoi(8), nullptr, Disque, "ERREUR"},
                      CasEchec{"lineTooLong", DemarrageTest::Lisezmoi(9, std::string(dico::LongueurMaxLigne + 1, 'w')),
                               nullptr, Disque, "ERREUR"},
                      CasEchec{"empty", "", nullptr, Disque, "ERREUR"},
                      CasEchec{"unreadable", std::nullopt, Dossier, Disque, "ERREUR"},
                      CasEchec{"namedPipe", std::nullopt, Tube, Disque, "ERREUR"},
                      CasEchec{"device", std::nullopt, Peripherique, Disque, "ERREUR"}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasGeant {
    const char* nom;
    int lignes;  // before the hole
    bool demarre;
};

void PrintTo(const CasGeant& c, std::ostream* os) { *os << c.nom; }

class LisezmoiGeant : public DemarrageTest, public ::testing::WithParamInterface<CasGeant> {};

// A 64 GB file is read no further than its nine lines, or than the first line too long: the game starts, or
// the disk message ends it; either way a few blocks are read and the file is left as it was.
TEST_P(LisezmoiGeant, ReadsNoFurtherThanNineLines) {
    if (!creux::Cree(folder() / "lisezmoi.txt", Lisezmoi(GetParam().lignes))) {
        GTEST_SKIP() << creux::Refus;
    }
    const auto lus = creux::Lus([this] {
        if (GetParam().demarre) return Demarre();
        EXPECT_THROW(Main(), rt::ProgramEnd);
    });
    EXPECT_EQ(screen().Window("JEU").visible, GetParam().demarre);
    if (GetParam().demarre) {
        EXPECT_EQ(INIT.AdresseSite, "https://parolix.fr/");
        EXPECT_TRUE(screen().Boxes().empty());
    } else {
        ASSERT_EQ(screen().Boxes().size(), 1u);
        EXPECT_EQ(screen().Boxes()[0].box.text, Disque);
    }
    ASSERT_TRUE(lus.has_value()) << "/proc/self/io ne dit pas ce que le processus a lu";
    EXPECT_LT(*lus, 16u << 20);
    EXPECT_EQ(std::filesystem::file_size(folder() / "lisezmoi.txt"), creux::Taille);
}

INSTANTIATE_TEST_SUITE_P(Cas, LisezmoiGeant,
                         ::testing::Values(CasGeant{"noLineEnd", 0, false}, CasGeant{"eightLinesThenHole", 8, false},
                                           CasGeant{"nineLinesThenHole", 9, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The 7th line of an 8-bit file reaches the browser as the file spells it: "Web" hands the opener the same
// characters, è as è, never as a replacement character.
TEST_F(DemarrageTest, WebOpensTheAddressAsTheFileSpellsIt) {
    WriteFile("lisezmoi.txt", Lisezmoi(9, "https://parolix.fr/r\xE8gles"));
    screen().Click("JEU.ConnexionSite", 0.2);
    Demarre();
    EXPECT_EQ(screen().Urls(), std::vector<std::string>{"https://parolix.fr/r\u00E8gles"});
}

class Affichage : public DemarrageTest, public ::testing::WithParamInterface<std::optional<int>> {};

// Above 16 pixels the player is told, then help opens at 22, then the loading runs; 16 or no answer says nothing.
TEST_P(Affichage, LargeFontsAreReportedBeforeTheLoading) {
    screen().desktopCharHeight = GetParam();
    std::optional<std::size_t> aidesAuChargement;
    screen().textMetrics = [&](const rt::Font& f, const std::string& t, rt::Twips w) {
        if (t == "Vérification" && !aidesAuChargement) aidesAuChargement = screen().Helps().size();
        return rt::headless::DefaultTextMetrics(f, t, w);
    };
    Demarre();
    EXPECT_EQ(runtime().helpFile, runtime().programFolder + "/aide.chm");
    if (GetParam().value_or(0) <= 16) {
        EXPECT_TRUE(screen().Boxes().empty());
        EXPECT_EQ(aidesAuChargement, 0u);
        return;
    }
    ASSERT_EQ(screen().Boxes().size(), 1u);
    const rt::MessageBoxRequest& box = screen().Boxes()[0].box;
    EXPECT_EQ(box.text,
              "Votre configuration Windows n'est pas correctement réglée pour le programme PAROLIX XP\r\n"
              "En effet, les propriétés d'affichage du Bureau doivent utiliser les 'Petites Polices'.\r\n\r\n"
              "Veuillez choisir cette préférence dans vos paramètres d'affichage avancées de Windows.");
    EXPECT_EQ(box.title, "Paramètres du bureau Windows");
    EXPECT_EQ(box.icon, rt::Icon::Stop);
    ASSERT_EQ(aidesAuChargement, 1u);
    const rt::HelpRequest& aide = screen().Helps()[0];
    EXPECT_EQ(aide.file, runtime().helpFile);
    EXPECT_EQ(aide.command, rt::HelpCommand::Context);
    EXPECT_EQ(aide.context, 22);
    EXPECT_TRUE(screen().Window("JEU").visible);
}

INSTANTIATE_TEST_SUITE_P(Hauteurs, Affichage,
                         ::testing::Values(std::optional<int>(16), std::optional<int>(), std::optional<int>(17),
                                           std::optional<int>(40)));

}  // namespace
