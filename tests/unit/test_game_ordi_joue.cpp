// Tests of the computer's turn: who plays the round, the computer's word on the board, the round's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/jeu.h"
#include "services/init.h"
#include "tests/unit/test_game_manche.h"

namespace {

using manche::Jaune;

class OrdiJoueTest : public manche::MancheTest {
protected:
    // The claim with its answers, one a second; returns the time of the last answer.
    double Reponses(const std::vector<std::string>& clics) {
        double t = screen().Now();
        for (const auto& clic : clics) screen().Click(clic, t += 1);
        Annonce();
        return t;
    }
    bool TuilesOffertes() {
        for (int i = 1; i <= 9; ++i)
            if (!screen().Painted("JEU.TirageLettre(" + std::to_string(i) + ")").enabled) return false;
        return true;
    }
};

// Each row of the decision table: who plays, the announcement, when it comes after the answer, the sounds.
TEST_F(OrdiJoueTest, DecisionTableRows) {
    const struct {
        const char* nom;
        bool ordiAnnonce;
        std::string motOrdi;
        std::vector<std::string> clics;
        std::string annonce;
        double delai;
        std::vector<int> sons;
    } cas[] = {
        {"player 5 first, computer 7",
         false,
         "RABOTER",
         {"COMBIEN.ReponseNombre(5)"},
         " Moi, J'ai mieux :  7 lettres !",
         1,
         {33, 18, 1, 2, 15, 20, 5, 18, 33}},
        {"player 7 first, computer 7",
         false,
         "RABOTER",
         {"COMBIEN.ReponseNombre(7)"},
         "Choisissez les Lettres de Votre mots...",
         0,
         {31}},
        {"computer 6 first, no", true, "ROBERT", {"MIEUX.CdeNON"}, " J'ai  6 lettres !", 0, {18, 15, 2, 5, 18, 20, 33}},
        {"computer 6 first, yes then 8",
         true,
         "ROBERT",
         {"MIEUX.CdeOUI", "COMBIEN.ReponseNombre(8)"},
         "Choisissez les Lettres de Votre mots...",
         0,
         {31}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        INIT.OrdiAnnonce = c.ordiAnnonce;
        Manche("RABOTERSU", c.motOrdi);
        const std::size_t marque = Marque();
        const double reponse = Reponses(c.clics);
        EXPECT_NEAR(Quand("caption=\"" + c.annonce + "\"", marque), reponse + c.delai, 1e-3);
        EXPECT_EQ(SonsDepuis(reponse), c.sons);
        const bool joueur = c.sons == std::vector<int>{31};
        EXPECT_EQ(TuilesOffertes(), joueur);
        if (joueur) {
            EXPECT_EQ(Message(), c.annonce);
            EXPECT_EQ(CouleurMessage(), Jaune);
            EXPECT_FALSE(screen().Painted("JEU.Début").enabled);
            RunUntil(screen().Now() + 30);  // the hourglass ends the player's turn
        } else {
            EXPECT_EQ(Peint("JEU.Score(1)"), Nombre(INIT.MaxOrdi));
            EXPECT_TRUE(screen().Painted("JEU.Début").enabled);
        }
        INIT.ScoreOrdi = 0;
    }
}

// The computer to play with no word announces 0: nothing scored or logged, the same round is dealt again.
TEST_F(OrdiJoueTest, NoWordDealsTheRoundAgain) {
    ShowGameWindow();
    const struct {
        const char* nom;
        bool ordiAnnonce;
        std::string clic;
    } cas[] = {
        {"no to the computer's 0", true, "MIEUX.CdeNON"},
        {"nothing against nothing, then the time-out", false, "COMBIEN.ReponseNombre(0)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        INIT.Tour = 4;
        INIT.OrdiAnnonce = c.ordiAnnonce;
        Manche("RABOTERSU", "");
        JEU->AFFTour.SetCaption(" 4");
        const double t0 = screen().Now();
        const std::size_t marque = Marque();
        screen().Click(c.clic, t0 + 1);
        Annonce();
        RunUntil(t0 + 40);
        EXPECT_EQ(Message(), " J'ai  0 lettres !");
        EXPECT_EQ(CouleurMessage(), Jaune);
        EXPECT_EQ(screen().Painted("JEU.IMA").picture, "icone08");
        EXPECT_TRUE(SonsDepuis(Quand(" J'ai  0 lettres !", marque)).empty());
        EXPECT_EQ(INIT.Historique, "");
        EXPECT_EQ(Peint("JEU.Score(1)"), "0");
        EXPECT_EQ(Peint("JEU.AFFTour"), " 4");
        EXPECT_TRUE(screen().Painted("JEU.Début").enabled);
        EXPECT_TRUE(screen().Painted("JEU.Horloge").enabled);
        EXPECT_EQ(Peint("JEU.Début"), "Distribution");
        EXPECT_TRUE(Temps("JEU.Début caption=", marque).empty()) << "Distribution does not blink";
    }
}

// A repeated letter takes the lowest tile still showing it; one letter a second.
TEST_F(OrdiJoueTest, RepeatedLetterEmptiesTheLowerTileFirst) {
    INIT.OrdiAnnonce = true;
    Manche("ETRAERBSU", "TERRE");
    const std::size_t marque = Marque();
    const double non = Reponses({"MIEUX.CdeNON"});
    std::vector<std::string> videes;
    for (std::size_t i = marque; i < screen().Transcript().size(); ++i) {
        const std::string& l = screen().Transcript()[i];
        const auto at = l.find("JEU.TirageLettre(");
        if (at != std::string::npos && l.find("caption=\" \"") != std::string::npos)
            videes.push_back(l.substr(at + 17, 1));
    }
    EXPECT_EQ(videes, (std::vector<std::string>{"2", "1", "3", "6", "5"}));
    EXPECT_EQ(Rangee("TirageLettre"), "   A  BSU");
    EXPECT_EQ(Rangee("RéponseLettre"), "TERRE    ");
    const auto lettres = Temps("JEU.RéponseLettre(", marque);
    ASSERT_EQ(lettres.size(), 5u);
    // Each letter shows at the next yield, with the sound that follows it a second later.
    for (std::size_t k = 0; k < 5; ++k) EXPECT_NEAR(lettres[k], non + 2.0 + k, 1e-3) << k;
}

// The end of the computer's round: its log line under "ORDI", the found words in yellow for 3 s, the next
// round's number, and after round 10 the verdict and a new game.
TEST_F(OrdiJoueTest, RoundEndLogsFoundWordsAndNextRound) {
    ShowGameWindow();
    const struct {
        int tour;
        std::string trouves, journal, vus, suite, tourSuivant;
    } cas[] = {
        {9, "TERRE/ ROUTE/ ", " 9   TERRE\r\n", "TERRE/ ROUTE/      .... désolé ...", " Appuyer sur [Distribution]",
         " 10"},
        {10, "", " 10  TERRE\r\n", "     .... désolé ...", "*** FIN DE LA PARTIE ***", "1"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tour);
        INIT.Tour = static_cast<std::int16_t>(c.tour);
        INIT.Historique.clear();
        INIT.OrdiAnnonce = true;
        Manche("ETRAERBSU", "TERRE", c.trouves);
        const std::size_t marque = Marque();
        Reponses({"MIEUX.CdeNON"});
        rt::DoEvents();
        const double vus = Quand("JEU.MESSAGE caption=\"" + c.vus + "\"", marque);
        EXPECT_GT(vus, 0);
        EXPECT_NEAR(Quand("JEU.MESSAGE caption=\"" + c.suite + "\"", marque), vus + 3, 1e-3);
        EXPECT_EQ(LignesEntre(vus, vus + 3), 0);
        EXPECT_EQ(Message(), " Appuyer sur [Distribution]");
        EXPECT_EQ(CouleurMessage(), INIT.CouleurMessage);
        EXPECT_EQ(Peint("JEU.AFFTour"), c.tourSuivant);
        EXPECT_EQ(Quand("JEU.AFFTour caption=\" 11\"", marque) >= 0, c.tour == 10);
        EXPECT_EQ(Quand("MSG.TitreMessage caption=\"FIN ?\"", marque) >= 0, c.tour == 10);
        EXPECT_EQ(screen().Painted("JEU.figure(1)").picture, "icone03");
        EXPECT_EQ(screen().Painted("JEU.figure(0)").picture, "icone01");
        EXPECT_EQ(screen().Painted("JEU.IMA").picture, "icone05");
        const double fin = screen().Now();
        RunUntil(fin + 2);
        EXPECT_FALSE(Temps("JEU.Début caption=\"\"", marque).empty()) << "Distribution blinks";
        screen().Click("JEU.TABLEAUX", fin + 2);
        RunUntil(fin + 2.5);
        EXPECT_EQ(Peint("MSG.CONTENU"), c.journal);
        RunUntil(fin + 5);
    }
}

}  // namespace
