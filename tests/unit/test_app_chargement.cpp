// The loading screen: the curtain, the status line, the title spelled per list, and the game window it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "app/demarrage.h"
#include "dictionaries/fichier_liste.h"
#include "game/jeu.h"
#include "services/init.h"
#include "services/msg.h"
#include "tests/testkit/partie.h"
#include "tests/unit/fichier_creux.h"
#include "tests/unit/garde_blocage.h"

namespace {

class ChargementTest : public testkit::GameTest {
protected:
    void Demarre() {
        screen().recordTranscript = true;
        screen().timeLimit = 0.5;
        EXPECT_THROW(Main(), rt::headless::StopRun);
    }
    // What follows the mark on each transcript line that holds it, up to the end character.
    std::vector<std::string> Apres(const std::string& marque, char fin) {
        std::vector<std::string> out;
        for (const auto& ligne : screen().Transcript()) {
            const auto p = ligne.find(marque);
            if (p == std::string::npos) continue;
            const auto debut = p + marque.size();
            out.push_back(ligne.substr(debut, ligne.find(fin, debut) - debut));
        }
        return out;
    }
    // The curtain's moves and the status texts, in the order the player sees them.
    std::vector<std::string> RideauEtStatut() {
        std::vector<std::string> out;
        for (const auto& ligne : screen().Transcript()) {
            if (auto p = ligne.find("Chargement.RIDEAU at=0,"); p != std::string::npos)
                out.push_back("rideau " + ligne.substr(p + 23, ligne.find(' ', p + 23) - p - 23));
            if (ligne.find("Chargement.RIDEAU visible=0") != std::string::npos) out.push_back("rideau caché");
            if (auto p = ligne.find("Chargement.MESINFO caption=\""); p != std::string::npos)
                out.push_back(ligne.substr(p + 28, ligne.find('"', p + 28) - p - 28));
        }
        return out;
    }
    static std::string Lignes(int n) {
        std::string octets;
        for (int i = 0; i < n; ++i) octets += "MOT\r\n";
        return octets;
    }
};

void Descente(std::vector<std::string>& out, int debut, int fin, int pas) {
    for (int haut = debut; haut <= fin; haut += pas) out.push_back("rideau " + std::to_string(haut));
}

// The curtain accelerates down to 1724 and vanishes, "Initialisation" showing at 660, then the other steps.
// 323 settings in all: the first, 0, is where it stands already, and 12, 60 and 660 are each set twice.
TEST_F(ChargementTest, CurtainAndStatusLineInOrder) {
    Demarre();
    std::vector<std::string> attendu = {"Vérification"};
    Descente(attendu, 1, 12, 1);
    Descente(attendu, 14, 60, 2);
    Descente(attendu, 64, 660, 4);
    attendu.push_back("Initialisation");
    Descente(attendu, 668, 1724, 8);
    for (const char* etape :
         {"rideau caché", "Règles du jeu", "Table des meilleurs scores", "Chargement des dictionnaires", "TERMINE"})
        attendu.push_back(etape);
    std::vector<std::string> vu = RideauEtStatut();
    vu.erase(vu.begin(), std::find(vu.begin(), vu.end(), "Vérification"));
    EXPECT_EQ(vu, attendu);
}

// The title bar is blanked, then gains one letter of the product name per list read.
TEST_F(ChargementTest, TitleSpellsTheNameOneLetterPerList) {
    Demarre();
    EXPECT_EQ(Apres("Chargement.Caption = ", '\n'),
              (std::vector<std::string>{" ", " P ", " P A ", " P A R ", " P A R - ", " P A R - O ", " P A R - O L ",
                                        " P A R - O L I ", " P A R - O L I X "}));
}

class LectureSousSaLettre : public ChargementTest, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

// While a list is read the title shows its letter: a missing list stops the loading on that very title.
TEST_P(LectureSousSaLettre, MissingListStopsUnderItsLetter) {
    const auto [L, titre] = GetParam();
    const std::string nom = "dico" + std::to_string(L) + ".TXT";
    std::filesystem::remove(folder() / nom);
    std::string titreVu;
    screen().answerBoxes = [&](const rt::MessageBoxRequest&) {
        titreVu = screen().Window("Chargement").props.caption;
        return rt::Answer::Ok;
    };
    EXPECT_THROW(Main(), rt::ProgramEnd);
    EXPECT_EQ(titreVu, titre);
    EXPECT_EQ(screen().Boxes().back().box.title, nom);
    EXPECT_FALSE(screen().Window("JEU").visible);
}

INSTANTIATE_TEST_SUITE_P(Listes, LectureSousSaLettre,
                         ::testing::Values(std::pair(2, " P "), std::pair(5, " P A R - "),
                                           std::pair(9, " P A R - O L I X ")));

class TubeALaPlace : public ChargementTest, public ::testing::WithParamInterface<int> {};

// A named pipe in place of any word list stops the loading at once with the unreadable-file message.
TEST_P(TubeALaPlace, ListeIllisibleAussitot) {
    const std::string nom = dico::NomFichierListe(GetParam());
    std::filesystem::remove(folder() / nom);
    ASSERT_EQ(mkfifo((folder() / nom).c_str(), 0644), 0);
    const garde::GardeBlocage garde;
    EXPECT_THROW(Main(), rt::ProgramEnd);
    const auto& box = screen().Boxes().back().box;
    EXPECT_NE(box.text.find("Le fichier " + nom + " ne peut pas être lu."), std::string::npos) << box.text;
    EXPECT_EQ(box.title, nom);
    EXPECT_FALSE(screen().Window("JEU").visible);
}

INSTANTIATE_TEST_SUITE_P(Listes, TubeALaPlace, ::testing::Range(2, 10));

// After the loading the game window is up with its title, round and picture; the lists and compliments are in.
TEST_F(ChargementTest, GameWindowFollowsTheLoading) {
    Demarre();
    EXPECT_EQ(screen().Window("JEU").props.caption, "P A R - O L I X    Z E P H A N E    niveau Expert");
    EXPECT_TRUE(screen().Window("JEU").visible);
    EXPECT_EQ(screen().Painted("JEU.AFFTour").caption, " 1");
    EXPECT_EQ(screen().Painted("JEU.IMA").picture, "icone05");
    EXPECT_FALSE(screen().Window("Chargement").exists);
    EXPECT_TRUE(MSG.Loaded());
    EXPECT_FALSE(screen().Window("MSG").visible);
    EXPECT_EQ(INIT.TotalMots, 33);
    EXPECT_EQ(INIT.Compliments[0], "BRAVO, VOUS FAITES DES PROGRES !");
    EXPECT_EQ(INIT.Compliments[28], "SI VOUS CONTINUER AINSI VOUS ALLEZ ME BATTRE !");
    for (const auto& texte : INIT.Compliments) EXPECT_FALSE(texte.empty());
    EXPECT_TRUE(screen().Boxes().empty());
}

// A list of 11150 lines, or a 64 GB one with no line end (the holes of a sparse file).
enum class Forme { Longue, Creuse };

struct CasCoupe {
    const char* nom;
    std::vector<std::pair<const char*, Forme>> fichiers;
    std::string texte;
};

void PrintTo(const CasCoupe& c, std::ostream* os) { *os << c.nom; }

class ListesCoupees : public ChargementTest, public ::testing::WithParamInterface<CasCoupe> {};

// Lists cut at 11100 lines or before a line too long are named once, after "TERMINE" and before the game window
// shows; a 64 GB list is read no further than its first line.
TEST_P(ListesCoupees, AreNamedOnceBeforeTheGame) {
    for (const auto& [nom, forme] : GetParam().fichiers) {
        if (forme == Forme::Longue) WriteFile(nom, Lignes(11150));
        if (forme == Forme::Creuse && !creux::Cree(folder() / nom)) {
            GTEST_SKIP() << creux::Refus;
        }
    }
    const auto lus = creux::Lus([this] { Demarre(); });
    ASSERT_EQ(screen().Boxes().size(), 1u);
    const rt::MessageBoxRequest& box = screen().Boxes()[0].box;
    EXPECT_EQ(box.text, GetParam().texte);
    EXPECT_EQ(box.icon, rt::Icon::Exclamation);
    const auto& t = screen().Transcript();
    const auto ligne = [&](const std::string& texte) {
        return std::find_if(t.begin(), t.end(),
                            [&](const std::string& l) { return l.find(texte) != std::string::npos; });
    };
    EXPECT_LT(ligne("MESINFO caption=\"TERMINE\""), ligne("box \"Dictionnaires\""));
    EXPECT_LT(ligne("box \"Dictionnaires\""), ligne("JEU shown"));
    EXPECT_TRUE(screen().Window("JEU").visible);
    ASSERT_TRUE(lus.has_value()) << "/proc/self/io ne dit pas ce que le processus a lu";
    EXPECT_LT(*lus, 16u << 20);
    for (const auto& [nom, forme] : GetParam().fichiers)
        EXPECT_TRUE(forme == Forme::Longue || std::filesystem::file_size(folder() / nom) == creux::Taille) << nom;
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ListesCoupees,
    ::testing::Values(
        CasCoupe{"UneLongue",
                 {{"dico5.TXT", Forme::Longue}},
                 "Le fichier dico5.TXT compte plus de 11100 lignes : seules ses 11100 premières lignes "
                 "ont été chargées.\r\nLe reste du fichier n'a pas été modifié."},
        CasCoupe{"DeuxLongues",
                 {{"dico5.TXT", Forme::Longue}, {"dico8.TXT", Forme::Longue}},
                 "Les fichiers dico5.TXT, dico8.TXT comptent plus de 11100 lignes : seules les 11100 "
                 "premières lignes de chacun ont été chargées.\r\nLe reste de ces fichiers n'a pas été "
                 "modifié."},
        CasCoupe{"UneCreuse",
                 {{"dico5.TXT", Forme::Creuse}},
                 "Le fichier dico5.TXT contient une ligne de plus de 4096 caractères : seules les lignes qui la "
                 "précèdent ont été chargées.\r\nLe reste du fichier n'a pas été modifié."},
        CasCoupe{"LongueEtDeuxCreuses",
                 {{"dico5.TXT", Forme::Longue}, {"dico7.TXT", Forme::Creuse}, {"dico9.TXT", Forme::Creuse}},
                 "Le fichier dico5.TXT compte plus de 11100 lignes : seules ses 11100 premières lignes "
                 "ont été chargées.\r\nLe reste du fichier n'a pas été modifié.\r\n\r\n"
                 "Les fichiers dico7.TXT, dico9.TXT contiennent chacun une ligne de plus de 4096 caractères : "
                 "seules les lignes qui la précèdent ont été chargées.\r\nLe reste de ces fichiers n'a pas été "
                 "modifié."}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
