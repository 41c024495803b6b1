// The end of a game (verdict, new game or the end) and quitting by the menu or by closing the window.
#include <gtest/gtest.h>

#include <vector>

#include "game/jeu.h"
#include "game/jeu1.h"
#include "services/init.h"
#include "services/msg.h"
#include "services/son.h"
#include "tests/testkit/partie.h"

namespace {

using rt::Answer;

class FinPartieTest : public testkit::GameTest {
protected:
    FinPartieTest() {
        ShowGameWindow();
        // The player reads the message window and presses OK.
        screen().onIdle = [this] {
            if (screen().Window("MSG").visible) screen().Click("MSG.LuMessage");
        };
    }
    void Repond(Answer reponse) {
        screen().answerBoxes = [this, reponse](const rt::MessageBoxRequest&) {
            messageAuMoment = screen().Painted("JEU.MESSAGE").caption;
            return reponse;
        };
    }
    // A game over after round 10 with these totals, the labels showing them.
    void FinDeDixTours(int joueur, int ordi) {
        INIT.Tour = 11;
        INIT.ScoreJoueur = static_cast<std::int16_t>(joueur);
        INIT.ScoreOrdi = static_cast<std::int16_t>(ordi);
        JEU->Score(2).SetCaption(std::to_string(joueur));
        JEU->Score(1).SetCaption(std::to_string(ordi));
        JEU->AFFTour.SetCaption("10");
        rt::DoEvents();
    }
    std::string messageAuMoment;
};

struct Issue {
    int joueur, ordi;
    std::string verdict;
};

// The verdict by the totals, in the message window titled "FIN ?" with the exclamation mark, then the question.
TEST_F(FinPartieTest, VerdictThenNewGameQuestion) {
    const std::vector<Issue> cas = {
        {41, 35, " Bravo Joueur , vous avez gagné !"},
        {20, 35, " Désolé Joueur , il vous faudra faire des progrès !"},
        {30, 30, " EGALITE, nous avons le même niveau !"},
    };
    Repond(Answer::Yes);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.verdict);
        const std::size_t boites = screen().Boxes().size(), sons = screen().Sounds().size();
        FinDeDixTours(c.joueur, c.ordi);
        FinPartie();
        EXPECT_EQ(screen().Painted("MSG.CONTENU").caption, c.verdict);
        EXPECT_EQ(screen().Painted("MSG.TitreMessage").caption, "FIN ?");
        EXPECT_EQ(screen().Painted("MSG.IconMessage").picture, MSG->Iconinfo(2).Picture());
        EXPECT_FALSE(screen().Window("MSG").visible);
        EXPECT_EQ(messageAuMoment, "*** FIN DE LA PARTIE ***");
        const std::vector<int> tous = screen().SoundNumbers();
        EXPECT_EQ(std::vector<int>(tous.begin() + static_cast<long>(sons), tous.end()), (std::vector<int>{42, 37}));
        ASSERT_EQ(screen().Boxes().size(), boites + 1);
        const rt::MessageBoxRequest& b = screen().Boxes().back().box;
        EXPECT_EQ(b.text, " VOULEZ-VOUS REFAIRE UNE NOUVELLE PARTIE ?");
        EXPECT_EQ(b.title, "PAROLIX");
        EXPECT_EQ(b.buttons, rt::Buttons::YesNo);
        EXPECT_EQ(b.icon, rt::Icon::Question);
    }
}

// Yes starts the count again: round 1 shown as "1", scores at 0, while the score labels keep the old totals.
TEST_F(FinPartieTest, YesToNewGameResetsRoundAndScores) {
    Repond(Answer::Yes);
    FinDeDixTours(41, 35);
    FinPartie();
    rt::DoEvents();
    EXPECT_EQ(INIT.Tour, 1);
    EXPECT_EQ(INIT.ScoreJoueur, 0);
    EXPECT_EQ(INIT.ScoreOrdi, 0);
    EXPECT_EQ(screen().Painted("JEU.AFFTour").caption, "1");
    EXPECT_EQ(screen().Painted("JEU.Score(2)").caption, "41");
    EXPECT_EQ(screen().Painted("JEU.Score(1)").caption, "35");
}

// No to a new game ends the program at once: no quit question, nothing reset.
TEST_F(FinPartieTest, NoToNewGameEndsWithoutTheQuitQuestion) {
    Repond(Answer::No);
    FinDeDixTours(20, 35);
    EXPECT_THROW(FinPartie(), rt::ProgramEnd);
    ASSERT_EQ(screen().Boxes().size(), 1u);
    EXPECT_EQ(screen().Boxes()[0].box.text, " VOULEZ-VOUS REFAIRE UNE NOUVELLE PARTIE ?");
    EXPECT_EQ(INIT.Tour, 11);
    EXPECT_EQ(INIT.ScoreJoueur, 20);
    EXPECT_EQ(JEU->AFFTour.Caption(), "10");
}

// The two ways to ask to quit: the menu "Quitter" and the window's close button.
class QuitteJeuTest : public FinPartieTest, public ::testing::WithParamInterface<bool> {
protected:
    void Demande() {
        if (GetParam()) screen().Click("JEU.TERMINE", rt::Now() + 0.1);
        else screen().Close("JEU", rt::Now() + 0.1);
    }
};

// The question, answered No: nothing changes, the window stays and no sound is stopped; then Yes stops the sound and
// ends.
TEST_P(QuitteJeuTest, NoKeepsEverythingYesStopsTheSoundAndEnds) {
    INIT.Tour = 4;
    INIT.ScoreJoueur = 12;
    Repond(Answer::No);
    JoueSon(41);
    Demande();
    RunUntil(rt::Now() + 0.5);
    ASSERT_EQ(screen().Boxes().size(), 1u);
    const rt::MessageBoxRequest& b = screen().Boxes().back().box;
    EXPECT_EQ(b.text, "Voulez quitter PAR-OLIX ZEPHANE?");
    EXPECT_EQ(b.title, "FIN");
    EXPECT_EQ(b.buttons, rt::Buttons::YesNo);
    EXPECT_EQ(b.icon, rt::Icon::Question);
    EXPECT_EQ(screen().SoundStops(), 0);
    EXPECT_TRUE(screen().Window("JEU").visible);
    EXPECT_EQ(INIT.Tour, 4);
    EXPECT_EQ(INIT.ScoreJoueur, 12);

    Repond(Answer::Yes);
    Demande();
    EXPECT_THROW(RunUntil(rt::Now() + 0.5), rt::ProgramEnd);
    EXPECT_EQ(screen().Boxes().size(), 2u);
    EXPECT_EQ(screen().SoundStops(), 1);
    EXPECT_EQ(screen().Playing(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Sorties, QuitteJeuTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "MenuQuitter" : "CloseButton"); });

}  // namespace
