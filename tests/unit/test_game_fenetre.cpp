// The game window as first shown: its captions, its animation row, its timers, and a close answered No.
#include <gtest/gtest.h>

#include <vector>

#include "game/icones.h"
#include "game/jeu.h"
#include "tests/testkit/partie.h"

namespace {

class FenetreJeuTest : public testkit::GameTest {
protected:
    FenetreJeuTest() { ShowGameWindow(); }
};

struct Legende {
    std::string chemin;
    std::string texte;
};

// After the start-up, before the first round, the board reads the design: "PAR-OLIX" answer row, the tile
// captions, the greeting; the start-up's round " 1" and state picture.
TEST_F(FenetreJeuTest, FirstShownWithTheDesignCaptions) {
    std::vector<Legende> cas = {
        {"JEU.NomJoueur(0)", "ORDI"},
        {"JEU.NomJoueur(1)", "Joueur"},
        {"JEU.Score(1)", "0"},
        {"JEU.Score(2)", "0"},
        {"JEU.MESSAGE", "Bonjour, veuillez appuyer sur [Distribution]"},
        {"JEU.Début", "Distribution"},
        {"JEU.Voyelle", "Voyelle"},
        {"JEU.Consonne", "Consonne"},
        {"JEU.AFFTour", " 1"},
        {"JEU.AffSec", "0'"},
        {"JEU.AffMax", "30'"},
        {"JEU.Label1", "Bloc-Note__"},
        {"JEU.AffLettres", ""},
    };
    const char* reponse[] = {"P", "A", "R", "-", "O", "L", "I", "X", " "};
    const char* tuiles[] = {"V", " ", " 5", ".", "0", "0", " ", " ", " "};
    for (int i = 1; i <= 9; ++i) {
        cas.push_back({"JEU.RéponseLettre(" + std::to_string(i) + ")", reponse[i - 1]});
        cas.push_back({"JEU.TirageLettre(" + std::to_string(i) + ")", tuiles[i - 1]});
        cas.push_back({"JEU.AnimeLettre(" + std::to_string(i) + ")", " "});
    }
    for (const auto& c : cas) EXPECT_EQ(screen().Painted(c.chemin).caption, c.texte) << c.chemin;
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(screen().OnScreen("JEU.AnimeLettre(" + std::to_string(i) + ")"));
    EXPECT_EQ(screen().Painted("JEU.IMA").picture, ImageIcone(icone::MainSurTouche));
    EXPECT_FALSE(screen().OnScreen("JEU.MsgLong"));
}

struct EtatMinuterie {
    const char* nom;
    rt::Timer& minuterie;
    bool enMarche;
    int intervalle;
};

// Three timers run when the window is first shown, FLASHEUR2 at the start-up's 500 ms; the other five wait.
TEST_F(FenetreJeuTest, TimersOnAndOffAsDesigned) {
    JeuForm& j = *JEU;
    const std::vector<EtatMinuterie> cas = {
        {"AnimeAttente", j.AnimeAttente, false, 350},
        {"Generic", j.Generic, true, 200},
        {"EFFET1", j.EFFET1, true, 200},
        {"FLASHEUR2", j.FLASHEUR2, true, 500},
        {"ChronoTirage", j.ChronoTirage, false, 1000},
        {"Compteur", j.Compteur, false, 500},
        {"Flasheur", j.Flasheur, false, 250},
        {"Minuteur", j.Minuteur, false, 1000},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(c.minuterie.Enabled(), c.enMarche) << c.nom;
        EXPECT_EQ(c.minuterie.Interval(), c.intervalle) << c.nom;
    }
}

// The state picture takes no clicks: a click on it starts nothing, though "Distribution" lies beneath.
TEST_F(FenetreJeuTest, TheStatePictureStartsNoRound) {
    screen().Click("JEU.IMA", 0.5);
    RunUntil(1);
    EXPECT_FALSE(screen().Painted("JEU.Voyelle").enabled);
    EXPECT_EQ(screen().Painted("JEU.TirageLettre(1)").caption, "V");
    screen().Click("JEU.Début", 1.5);
    RunUntil(2);
    EXPECT_TRUE(screen().Painted("JEU.Voyelle").enabled);
}

// Disabled labels are drawn greyed as the platform draws them: the round number always, the draw labels and
// the tiles until the game enables them.
TEST_F(FenetreJeuTest, DisabledLabelsLookDisabled) {
    for (const char* chemin : {"JEU.AFFTour", "JEU.Voyelle", "JEU.Consonne", "JEU.TirageLettre(1)"})
        EXPECT_TRUE(rt::DrawsGreyed(screen().Painted(chemin))) << chemin;
    for (const char* chemin : {"JEU.Début", "JEU.RéponseLettre(1)", "JEU.MESSAGE"})
        EXPECT_FALSE(rt::DrawsGreyed(screen().Painted(chemin))) << chemin;
}

// Closing answered No keeps the window, and the running blink goes on in step: it was not restarted.
TEST_F(FenetreJeuTest, CloseAnsweredNoKeepsTheWindowAndItsTimers) {
    screen().answerBoxes = [](const rt::MessageBoxRequest&) { return rt::Answer::No; };
    screen().boxDelay = 0.8;  // the player hesitates over several blinks
    screen().Close("JEU", 0.7);
    const std::vector<std::pair<double, std::string>> blink = {
        {0.9, ""}, {1.2, "Distribution"}, {1.7, ""}, {2.2, "Distribution"}, {2.7, ""}};
    for (const auto& [t, texte] : blink) {
        RunUntil(t);
        EXPECT_EQ(screen().Painted("JEU.Début").caption, texte) << "at " << t;
    }
    ASSERT_EQ(screen().Boxes().size(), 1u);
    EXPECT_EQ(screen().Boxes()[0].box.text, "Voulez quitter PAR-OLIX ZEPHANE?");
    EXPECT_EQ(screen().Boxes()[0].box.title, "FIN");
    EXPECT_TRUE(screen().Window("JEU").visible);
    EXPECT_TRUE(JEU->FLASHEUR2.Enabled());
    EXPECT_EQ(JEU->FLASHEUR2.Interval(), 500);
}

}  // namespace
