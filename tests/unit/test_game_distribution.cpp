// Round start: what "Distribution" leaves on screen, in the sound log and in the game state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/jeu.h"
#include "services/init.h"
#include "tests/testkit/partie.h"

namespace {

constexpr rt::Colour Orange = 0x0080FF;

class DistributionTest : public testkit::GameTest {
protected:
    void SetUp() override { ShowGameWindow(); }

    // Clicks "Distribution" at |at| and lets the handler return, well before the watchdog's first tick.
    void Distribution(double at) {
        screen().Click("JEU.Début", at);
        RunUntil(at + 0.5);
    }
    const rt::Props& Vu(const std::string& path) { return screen().Painted(path); }
    std::vector<int> SonsDepuis(std::size_t premier) {
        const std::vector<int> tous = screen().SoundNumbers();
        return {tous.begin() + static_cast<long>(premier), tous.end()};
    }
};

// Both rows end blank, even a six-digit word count; faces smile, key caps show, the draw opens in orange.
TEST_F(DistributionTest, PlayerSeesABlankBoardAndTheOrangePrompt) {
    INIT.TotalMots = 88800;
    screen().recordTranscript = true;
    Distribution(1.0);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_EQ(Vu("JEU.RéponseLettre(" + std::to_string(i) + ")").caption, " ") << i;
        EXPECT_EQ(Vu("JEU.TirageLettre(" + std::to_string(i) + ")").caption, " ") << i;
    }
    EXPECT_EQ(Vu("JEU.figure(0)").picture, "icone02");
    EXPECT_EQ(Vu("JEU.figure(1)").picture, "icone02");
    EXPECT_EQ(Vu("JEU.IMA").picture, "icone13");
    EXPECT_EQ(Vu("JEU.MESSAGE").caption, "Appuyer : [CONSONNE]  ou  [VOYELLE]");
    EXPECT_EQ(Vu("JEU.MESSAGE").foreColor, Orange);
    EXPECT_TRUE(Vu("JEU.Consonne").enabled);
    EXPECT_TRUE(Vu("JEU.Voyelle").enabled);
    EXPECT_FALSE(Vu("JEU.Début").enabled);
    EXPECT_FALSE(Vu("JEU.Horloge").enabled);
    EXPECT_EQ(screen().SoundNumbers(), std::vector<int>{32});
    // The waiting text is painted at once, for an instant only.
    const auto& lignes = screen().Transcript();
    EXPECT_TRUE(std::any_of(lignes.begin(), lignes.end(), [](const std::string& l) {
        return l.find("JEU.MESSAGE caption=\"Mélange des lettres, patienter ...\"") != std::string::npos;
    }));
}

// The first round of a game zeroes the scores and starts the log; later rounds leave both alone.
TEST_F(DistributionTest, FirstRoundStartsScoresAndLog) {
    const std::string entete = std::string(5, ' ') + "ORDI" + std::string(14, ' ') + "Joueur\r\n\r\n";
    struct Cas {
        std::int16_t tour;
        std::string ordi, joueur, historique;
    };
    for (const Cas& c : {Cas{1, "0", "0", entete}, Cas{2, "7", "12", entete + "  7 RATEAU\r\n"}}) {
        INIT.Tour = c.tour;
        JEU->Score(1).SetCaption("7");
        JEU->Score(2).SetCaption("12");
        INIT.Historique = entete + "  7 RATEAU\r\n";
        JEU->Distribue();
        rt::DoEvents();
        EXPECT_EQ(Vu("JEU.Score(1)").caption, c.ordi) << c.tour;
        EXPECT_EQ(Vu("JEU.Score(2)").caption, c.joueur) << c.tour;
        EXPECT_EQ(INIT.Historique, c.historique) << c.tour;
    }
}

// A later round resets the chrono (its click cutting sound 32), the counts, the blink and the watchdog.
TEST_F(DistributionTest, LaterRoundResetsChronoCountsAndBlink) {
    JEU->AffSec.SetCaption(" 30'");
    JEU->Aiguille.SetX2(960);
    JEU->Aiguille.SetY2(1860);
    JEU->Début.SetCaption("");
    JEU->FLASHEUR2.SetEnabled(true);
    INIT.Secondes = 31;
    INIT.NbConsonnes = 5;
    INIT.NbVoyelles = 4;
    INIT.Tirage = "ARBOUSTES";
    INIT.Compte = 3;
    const std::size_t avant = screen().SoundNumbers().size();
    Distribution(0.3);
    EXPECT_EQ(SonsDepuis(avant), (std::vector<int>{32, 38}));
    EXPECT_DOUBLE_EQ(screen().Sounds().back().time, 0.3);
    EXPECT_EQ(Vu("JEU.AffSec").caption, "0'");
    EXPECT_NEAR(Vu("JEU.Aiguille").x2, 960, 0.01);
    EXPECT_NEAR(Vu("JEU.Aiguille").y2, 820, 0.01);
    EXPECT_EQ(Vu("JEU.Début").caption, "Distribution");
    EXPECT_FALSE(JEU->FLASHEUR2.Enabled());
    EXPECT_EQ(INIT.Secondes, 0);
    EXPECT_EQ(INIT.NbConsonnes + INIT.NbVoyelles, 0);
    EXPECT_EQ(INIT.Tirage, "");
    EXPECT_EQ(INIT.Compte, 0);
    EXPECT_TRUE(JEU->ChronoTirage.Enabled());
}

}  // namespace
