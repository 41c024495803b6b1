// Tests of the claim step: the two dialogs, the hourglass, the time-out and who announces first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combien.h"
#include "game/jeu.h"
#include "game/mieux.h"
#include "services/init.h"
#include "tests/unit/test_game_manche.h"

namespace {

using manche::Jaune;
using rt::headless::StopRun;

class AnnoncesTest : public manche::MancheTest {
protected:
    // The claim runs until t, where the test looks at the dialogs still open.
    void AnnonceJusqua(double t) {
        screen().timeLimit = t;
        EXPECT_THROW(Annonce(), StopRun);
    }
    bool Offert(int i) { return screen().Painted("COMBIEN.ReponseNombre(" + std::to_string(i) + ")").enabled; }
    // Which claim dialog opened after the transcript mark.
    std::string Dialogue(std::size_t depuis) {
        const double combien = Quand("COMBIEN shown", depuis), mieux = Quand("MIEUX shown", depuis);
        if (combien < 0) return mieux < 0 ? "aucun" : "MIEUX";
        return mieux < 0 || combien < mieux ? "COMBIEN" : "MIEUX";
    }
};

// The first claim of a run asks the player's count, in yellow, with "rien" and every count offered.
TEST_F(AnnoncesTest, FirstClaimAsksThePlayersCountWithEveryButton) {
    Manche("RABOTERSU", "RABOTER");
    AnnonceJusqua(2);
    EXPECT_TRUE(screen().Window("COMBIEN").visible);
    EXPECT_FALSE(screen().Window("MIEUX").visible);
    EXPECT_EQ(Message(), "Combien avez-vous de lettres ?");
    EXPECT_EQ(CouleurMessage(), Jaune);
    for (int i : {0, 2, 3, 4, 5, 6, 7, 8, 9}) EXPECT_TRUE(Offert(i)) << i;
}

// Both dialogs open on their first button, in the dialogs' bold font.
TEST_F(AnnoncesTest, DialogsOpenOnTheirFirstBoldButton) {
    const struct {
        bool ordiAnnonce;
        std::string premier;
        std::vector<std::string> boutons;
    } cas[] = {
        {false,
         "COMBIEN.ReponseNombre(0)",
         {"COMBIEN.ReponseNombre(0)", "COMBIEN.ReponseNombre(2)", "COMBIEN.ReponseNombre(9)"}},
        {true, "MIEUX.CdeOUI", {"MIEUX.CdeOUI", "MIEUX.CdeNON"}},
    };
    for (const auto& c : cas) {
        INIT.OrdiAnnonce = c.ordiAnnonce;
        Manche("ARBOUSTES", "RABOTER");
        AnnonceJusqua(screen().Now() + 1);
        EXPECT_EQ(screen().FocusedPath(), c.premier);
        for (const auto& b : c.boutons) EXPECT_TRUE(screen().Painted(b).font.bold) << b;
        rt::Unload(*MIEUX);
        COMBIEN->Hide();
        screen().timeLimit = 3600;
    }
}

// Every claim opens the count dialog on "rien", whatever count was pressed at the claim before, and though the
// "OUI" that opens it disables that count: Enter there claims nothing.
TEST_F(AnnoncesTest, TheCountDialogOpensOnNothingEveryTime) {
    const struct {
        const char* cas;
        int avant;            // the count pressed at the claim before
        std::string motOrdi;  // the computer's word then: shorter, the player times out and announces again
        bool oui;             // the computer announces first this time, answered "OUI"
    } cas[] = {
        {"after a claim of 7 and a time-out", 7, "ARBRE", false},
        {"after a claim of 5, \"OUI\" to 7 letters", 5, "RABOTER", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        INIT.OrdiAnnonce = false;
        Manche("RABOTERSU", c.motOrdi);
        screen().Click("COMBIEN.ReponseNombre(" + std::to_string(c.avant) + ")", screen().Now() + 1);
        Annonce();
        RunUntil(screen().Now() + 40);
        Manche("RABOTERSU", "RABOTER");
        const double t0 = screen().Now();
        const std::size_t marque = Marque();
        if (c.oui) screen().Click("MIEUX.CdeOUI", t0 + 1);
        screen().PressKey(rt::Key::Enter, t0 + 2);
        Annonce();
        EXPECT_EQ(Dialogue(marque), c.oui ? "MIEUX" : "COMBIEN");
        EXPECT_EQ(INIT.MaxJoueur, 0);
    }
}

// When the computer announces, "OUI" leads to the counts above its own only ("rien" always stays).
TEST_F(AnnoncesTest, AfterYesOnlyCountsAboveTheComputersAreOffered) {
    const struct {
        std::string motOrdi, question;
        int premierOffert;
    } cas[] = {
        {"RABOTER", "Avez-vous mieux que  7 lettres ?", 8},
        {"ARBOUSTES", "Avez-vous mieux que  9 lettres ?", 10},
        {"", "Avez-vous mieux que  0 lettres ?", 2},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.question);
        INIT.OrdiAnnonce = true;
        Manche("ARBOUSTES", c.motOrdi);
        const double t0 = screen().Now();
        const std::size_t marque = Marque();
        screen().Click("MIEUX.CdeOUI", t0 + 1);
        AnnonceJusqua(t0 + 2);
        EXPECT_EQ(Quand("caption=\"" + c.question + "\" fore=ffff", marque), t0);
        EXPECT_EQ(Message(), "BRAVO, combien avez-vous de lettre ?");
        EXPECT_FALSE(MIEUX.Loaded());
        EXPECT_TRUE(screen().Window("COMBIEN").visible);
        EXPECT_TRUE(Offert(0));
        for (int i = 2; i <= 9; ++i) EXPECT_EQ(Offert(i), i >= c.premierOffert) << i;
        COMBIEN->Hide();
        screen().timeLimit = 3600;
    }
}

// Without an answer the hurry comes at half time in the same colour, then the time-out freezes 2 s and the
// computer plays; "OUI" restarts the whole 25 s for the count.
TEST_F(AnnoncesTest, HourglassHurriesThenTimesOut) {
    const struct {
        const char* nom;
        bool ordiAnnonce;
        double oui;  // when "OUI" is pressed, or -1
        std::vector<double> presses;
        double tropTard;
        const char* cache;
    } cas[] = {
        {"count asked", false, -1, {12.5}, 25, "COMBIEN hidden"},
        {"better asked", true, -1, {12.5}, 25, "MIEUX hidden"},
        {"yes after 20 s", true, 20.2, {12.5, 32.7}, 45.2, "COMBIEN hidden"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        INIT.OrdiAnnonce = c.ordiAnnonce;
        Manche("RABOTERSU", "RABOTER");
        const double t0 = screen().Now();
        const std::size_t marque = Marque();
        if (c.oui >= 0) screen().Click("MIEUX.CdeOUI", t0 + c.oui);
        Annonce();
        const auto presses = Temps("JEU.MESSAGE caption=\"DEPECHEZ - VOUS !!!\"", marque);
        ASSERT_EQ(presses.size(), c.presses.size());
        for (std::size_t i = 0; i < presses.size(); ++i) EXPECT_NEAR(presses[i], t0 + c.presses[i], 1e-3);
        EXPECT_EQ(Ligne("DEPECHEZ - VOUS !!!", marque), "JEU.MESSAGE caption=\"DEPECHEZ - VOUS !!!\"");
        const double fin = t0 + c.tropTard;
        EXPECT_NEAR(Quand(c.cache, marque), fin, 1e-3);
        EXPECT_NEAR(Quand("caption=\"TROP TARD ! Je joue à votre place !\" fore=80ff", marque), fin, 1e-3);
        EXPECT_EQ(SonsDepuis(fin - 1e-3).front(), 33);
        EXPECT_EQ(LignesEntre(fin + 1e-3, fin + 2 - 1e-3), 0);
        EXPECT_NEAR(Quand("caption=\" J'ai  7 lettres !\"", marque), fin + 2, 1e-3);
        EXPECT_EQ(Rangee("RéponseLettre"), "RABOTER  ");
    }
}

// An answer given at the very tick that ends the countdown resolves the claim once, with no time-out.
TEST_F(AnnoncesTest, AnswerOnTheLastTickResolvesTheClaimOnce) {
    Manche("RABOTERSU", "RABOTER");
    const double t0 = screen().Now();
    screen().Click("COMBIEN.ReponseNombre(5)", t0 + 25);
    Annonce();
    EXPECT_EQ(Quand("TROP TARD"), -1);
    EXPECT_EQ(Message(), " Appuyer sur [Distribution]");
    EXPECT_EQ(Peint("JEU.Score(1)"), " 7");
    EXPECT_EQ(INIT.Historique, " 1   RABOTER\r\n");
    EXPECT_EQ(Peint("JEU.AFFTour"), " 2");
}

// Who announces first alternates from claim to claim; after a time-out or a refused word the player
// announces, and a new game carries the turn over.
TEST_F(AnnoncesTest, AnnouncingSideAlternates) {
    ShowGameWindow();
    struct Etape {
        const char* nom;
        std::string tirage, motOrdi, dialogue;
        std::string clic;  // the answer, "Enter" for the focused button, or empty for none
        std::string motJoueur;
        int tour;
    };
    const Etape etapes[] = {
        {"first claim, Enter on \"rien\"", "ARBRESOTU", "ARBRE", "COMBIEN", "Enter", "", 1},
        {"computer asks, no", "ARBRESOTU", "ARBRE", "MIEUX", "MIEUX.CdeNON", "", 2},
        {"player asked, time-out", "ARBRESOTU", "ARBRE", "COMBIEN", "", "", 3},
        {"after a time-out, refused word", "BRUTEAOSL", "ART", "COMBIEN", "COMBIEN.ReponseNombre(5)", "BRUTE", 4},
        {"after a refusal, last round", "ARBRESOTU", "ARBRE", "COMBIEN", "COMBIEN.ReponseNombre(0)", "", 10},
        {"new game", "ARBRESOTU", "ARBRE", "MIEUX", "MIEUX.CdeNON", "", 1},
    };
    arbitrage = rt::Answer::No;
    for (const auto& e : etapes) {
        SCOPED_TRACE(e.nom);
        INIT.Tour = static_cast<std::int16_t>(e.tour);
        Manche(e.tirage, e.motOrdi);
        const double t0 = screen().Now();
        const std::size_t marque = Marque();
        if (e.clic == "Enter") screen().Press("COMBIEN", rt::Key::Enter, t0 + 1);
        else if (!e.clic.empty()) screen().Click(e.clic, t0 + 1);
        Annonce();
        if (!e.motJoueur.empty()) RunUntil(Epelle(e.motJoueur, screen().Now() + 1) + 20);
        EXPECT_EQ(Dialogue(marque), e.dialogue);
        EXPECT_EQ(Message(), " Appuyer sur [Distribution]");
    }
}

// "Quitter" answered No during the claim, the spelling or the computer's word changes nothing of the round.
TEST_F(AnnoncesTest, QuitAnsweredNoChangesNothing) {
    const struct {
        const char* phase;
        std::string reponse;
        double quitte;  // after the claim opened
        std::string joueur;
        std::string rangee, score1, score2;
    } cas[] = {
        {"claim dialog open", "", 5, "", "ARBRE    ", " 5", "0"},
        {"spelling", "COMBIEN.ReponseNombre(5)", 3, "ROUTE", "ROUTE    ", "0", " 5"},
        {"computer's word", "COMBIEN.ReponseNombre(0)", 3, "", "ARBRE    ", " 5", "0"},
    };
    autres = rt::Answer::No;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.phase);
        Manche("ARBRESOTU", "ARBRE");
        JEU->Score(1).SetCaption("0");
        JEU->Score(2).SetCaption("0");
        INIT.ScoreOrdi = INIT.ScoreJoueur = 0;
        INIT.OrdiAnnonce = false;
        const double t0 = screen().Now();
        const std::size_t boites = screen().Boxes().size();
        if (!c.reponse.empty()) screen().Click(c.reponse, t0 + 1);
        screen().Click("JEU.TERMINE", t0 + c.quitte);
        screen().Close("JEU", t0 + c.quitte + 0.2);
        Annonce();
        if (!c.joueur.empty()) RunUntil(Epelle(c.joueur, screen().Now() + 1) + 10);
        RunUntil(screen().Now() + 1);
        EXPECT_EQ(Rangee("RéponseLettre"), c.rangee);
        EXPECT_EQ(Peint("JEU.Score(1)"), c.score1);
        EXPECT_EQ(Peint("JEU.Score(2)"), c.score2);
        EXPECT_EQ(Message(), " Appuyer sur [Distribution]");
        EXPECT_TRUE(screen().Window("JEU").visible);
        // A claim dialog keeps the game window's menu and close box from the player.
        EXPECT_EQ(screen().Boxes().size() - boites, c.reponse.empty() ? 0u : 2u);
    }
}

}  // namespace
