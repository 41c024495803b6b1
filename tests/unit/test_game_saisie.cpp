// Tests of the player's word: spelling on the tiles, the take-back, completion, compliments and the hover colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/jeu.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"
#include "tests/unit/test_game_manche.h"

namespace {

class SaisieTest : public manche::MancheTest {
protected:
    // The player announced first and won the claim; returns when the hourglass started.
    double TourJoueur(const std::string& tirage, const std::string& motOrdi, int annonce,
                      const std::string& trouves = "") {
        INIT.OrdiAnnonce = false;
        Manche(tirage, motOrdi, trouves);
        const double reponse = screen().Now() + 1;
        screen().Click("COMBIEN.ReponseNombre(" + std::to_string(annonce) + ")", reponse);
        Annonce();
        return reponse;
    }
    void Clics(const std::vector<int>& tuiles, double t) {
        for (int i : tuiles) screen().Click("JEU.TirageLettre(" + std::to_string(i) + ")", t += 1);
        RunUntil(t + 0.5);
    }
};

// Placing letters shows the count; a blank tile takes the last letter back onto itself, showing the count before.
TEST_F(SaisieTest, PlacingAndTakingBack) {
    const struct {
        const char* nom;
        std::vector<int> clics;
        std::string message, reponse, tuiles;
        std::vector<int> sons;
    } cas[] = {
        {"three of seven", {1, 2, 3}, " ->  3 Lettres sur  7", "RAB      ", "   OTERSU", {18, 1, 2}},
        {"back onto another blank tile", {1, 2, 1}, " ->  2 Lettres sur  7", "R        ", "A BOTERSU", {18, 1, 32}},
        {"everything back", {1, 2, 1, 2}, " ->  1 Lettres sur  7", "         ", "ARBOTERSU", {18, 1, 32, 32}},
        {"back, then on again",
         {1, 2, 1, 2, 2},
         " ->  1 Lettres sur  7",
         "R        ",
         "A BOTERSU",
         {18, 1, 32, 32, 18}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const double debut = TourJoueur("RABOTERSU", "ROBERT", 7) + 1;
        Clics(c.clics, debut);
        EXPECT_EQ(Message(), c.message);
        EXPECT_EQ(CouleurMessage(), manche::Jaune);
        EXPECT_EQ(Rangee("RéponseLettre"), c.reponse);
        EXPECT_EQ(Rangee("TirageLettre"), c.tuiles);
        EXPECT_EQ(SonsDepuis(debut), c.sons);
        RunUntil(screen().Now() + 40);  // the hourglass closes the turn
    }
}

// A finished word scores and waits; a 7-letter word accepted earns one compliment, a 6-letter or refused one none;
// the computer's finds then show in orange for 3 s before the invitation to deal, and the title animation is back.
TEST_F(SaisieTest, CompletionAndCompliment) {
    const struct {
        std::string mot;
        rt::Answer arbitre;
        int compliments;
        std::string score;
    } cas[] = {
        {"RABOTER", rt::Answer::Yes, 1, " 7"},
        {"ROBERT", rt::Answer::Yes, 0, " 6"},
        {"ROBUSTE", rt::Answer::No, 0, " 0"},
    };
    rt::Rnd().SetSource([] { return 0.5; });
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot);
        arbitrage = c.arbitre;
        INIT.ScoreJoueur = 0;
        JEU->Score(2).SetCaption("0");
        const std::size_t marque = Marque();
        const double debut = TourJoueur("RABOTERSU", "TRESOR", static_cast<int>(c.mot.size()), "TRESOR/ ");
        const double fin = Epelle(c.mot, debut + 1);
        RunUntil(fin + 30);
        EXPECT_EQ(Fenetres("EXTRA", marque), c.compliments);
        EXPECT_EQ(Quand("MSG.CONTENU caption=\"compliment 14\"", marque) >= 0, c.compliments == 1);
        EXPECT_EQ(Peint("JEU.Score(2)"), c.score);
        EXPECT_EQ(Message(), " Appuyer sur [Distribution]");
        EXPECT_FALSE(screen().Painted("JEU.TirageLettre(1)").enabled);
        // The hourglass hid the animation letters; the title animation is back in all nine.
        EXPECT_TRUE(JEU->Generic.Enabled());
        int visibles = 0;
        for (int i = 1; i <= 9; ++i) visibles += screen().OnScreen("JEU.AnimeLettre(" + std::to_string(i) + ")");
        EXPECT_EQ(visibles, 9);
        const double trouves = Quand("JEU.MESSAGE caption=\"TRESOR/ \" fore=80ff", marque);
        EXPECT_EQ(trouves >= 0, c.arbitre == rt::Answer::Yes);
        if (trouves >= 0) {
            EXPECT_NEAR(Quand("caption=\" Appuyer sur [Distribution]\"", marque), trouves + 3, 1e-3);
        }
    }
}

// The player's log line puts his word in column 24 whatever the round; after round 10 comes a new game.
TEST_F(SaisieTest, LogLineAndLastRound) {
    ShowGameWindow();
    const struct {
        int tour;
        std::string ligne, tourSuivant;
    } cas[] = {
        {9, " 9                     ROBERT\r\n", " 10"},
        {10, " 10                    ROBERT\r\n", "1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tour);
        INIT.Tour = static_cast<std::int16_t>(c.tour);
        INIT.Historique.clear();
        const std::size_t marque = Marque();
        const double debut = TourJoueur("RABOTERSU", "TRESOR", 6);
        RunUntil(Epelle("ROBERT", debut + 1) + 15);
        EXPECT_EQ(INIT.Historique, c.ligne);
        EXPECT_EQ(INIT.Historique.find("ROBERT"), 23u);
        EXPECT_EQ(Peint("JEU.AFFTour"), c.tourSuivant);
        EXPECT_EQ(Fenetres("FIN ?", marque), c.tour == 10 ? 1 : 0);
        EXPECT_EQ(screen().Painted("JEU.figure(0)").picture, "icone03");
        EXPECT_EQ(screen().Painted("JEU.figure(1)").picture, "icone01");
        EXPECT_EQ(Message(), " Appuyer sur [Distribution]");
        EXPECT_FALSE(Temps("JEU.Début caption=\"\"", marque).empty()) << "Distribution blinks";
    }
}

// The time-out during the spelling drops the letters placed: every drawn letter is back for the computer.
TEST_F(SaisieTest, TimeOutDropsThePartWord) {
    const double sablier = TourJoueur("RABOTERSU", "ROBERT", 7);
    const std::size_t marque = Marque();
    Clics({1, 2, 3}, sablier + 1);
    RunUntil(sablier + 40);
    EXPECT_NEAR(Quand("TROP TARD ! Je joue à votre place !", marque), sablier + 25, 1e-3);
    EXPECT_EQ(Quand(" hidden", marque), -1);
    EXPECT_EQ(Rangee("RéponseLettre"), "ROBERT   ");
    EXPECT_EQ(Rangee("TirageLettre"), " A     SU");
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(screen().Painted("JEU.TirageLettre(" + std::to_string(i) + ")").enabled);
    EXPECT_EQ(Peint("JEU.Score(1)"), " 6");
    EXPECT_EQ(Peint("JEU.Score(2)"), "0");
}

// A click overtaken during its own sound, by the time-out or by a click on the same tile, is not applied.
TEST_F(SaisieTest, OvertakenClickIsIgnored) {
    const struct {
        const char* nom;
        double quand, duree;  // after the hourglass started
        int tuile, clics;
        std::string reponse, message;
    } cas[] = {
        {"on the time-out's tick", 25, 15, 2, 1, "ROBERT   ", "Appuyer"},
        {"twice on one tile", 3, 1, 1, 2, "R        ", " ->  1 Lettres sur  7"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const double sablier = TourJoueur("RABOTERSU", "ROBERT", 7);
        for (int n = 0; n < c.clics; ++n)
            screen().Click("JEU.TirageLettre(" + std::to_string(c.tuile) + ")", sablier + c.quand);
        RunUntil(sablier + c.quand + c.duree);
        EXPECT_EQ(Rangee("RéponseLettre"), c.reponse);
        EXPECT_NE(Message().find(c.message), std::string::npos) << Message();
        RunUntil(screen().Now() + 30);
    }
}

// The pointer over a tile turns its letter red until it moves over the board itself, which turns all black.
TEST_F(SaisieTest, HoverColours) {
    const double sablier = TourJoueur("RABOTERSU", "ROBERT", 7);
    screen().MouseMove("JEU.TirageLettre(3)", sablier + 1);
    screen().MouseMove("JEU.TirageLettre(5)", sablier + 2);
    RunUntil(sablier + 2.5);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(screen().Painted("JEU.TirageLettre(" + std::to_string(i) + ")").foreColor,
                  i == 3 || i == 5 ? 0x0000FFu : 0u)
            << i;
    screen().MouseMove("JEU.LETTRES", sablier + 3);
    RunUntil(sablier + 3.5);
    for (int i = 1; i <= 9; ++i)
        EXPECT_EQ(screen().Painted("JEU.TirageLettre(" + std::to_string(i) + ")").foreColor, 0u);
}

}  // namespace
