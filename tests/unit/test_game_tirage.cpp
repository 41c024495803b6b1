// Letter draw: the timeline of a click, the computer's choice, the watchdog, the ninth letter, the pools, hovering.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/jeu.h"
#include "services/init.h"
#include "services/son.h"
#include "tests/testkit/partie.h"

namespace {

class TirageTest : public testkit::GameTest {
protected:
    void SetUp() override { ShowGameWindow(); }

    // Every draw picks the first letter of its pool: B for a consonant, A for a vowel.
    void PremieresLettres() {
        rt::Rnd().SetSource([] { return 0.0; });
    }
    void Distribution(double at) { screen().Click("JEU.Début", at); }
    // Virtual times of the transcript lines that read exactly |ligne| after their time stamp.
    std::vector<double> Moments(const std::string& ligne) {
        std::vector<double> moments;
        for (const std::string& l : screen().Transcript())
            if (l.size() > 10 && l.substr(10) == ligne) moments.push_back(std::stod(l.substr(0, 9)));
        return moments;
    }
    // Virtual times of the spoken letters (sounds 1 to 26).
    std::vector<double> LettresEntendues() {
        std::vector<double> moments;
        for (const auto& s : screen().Sounds())
            if (s.number >= 1 && s.number <= 26) moments.push_back(s.time);
        return moments;
    }
    double MomentDuSon(int numero) {
        for (const auto& s : screen().Sounds())
            if (s.number == numero) return s.time;
        return -1;
    }
};

// A click's timeline: the computer's letter after 0.5 s, labels back 1 s later; early clicks lost, late ones served.
TEST_F(TirageTest, ClickTimelineLosesEarlyClickAndServesLateOne) {
    PremieresLettres();
    screen().recordTranscript = true;
    Distribution(1.0);
    screen().Click("JEU.Consonne", 1.5);
    screen().Click("JEU.Consonne", 1.7);
    screen().Click("JEU.Voyelle", 2.5);
    RunUntil(4.6);
    const std::map<std::string, std::vector<double>> attendu = {
        {"sound 2", {1.5, 3.5}},
        {"sound 1", {2.0, 3.0}},
        // The late click is served before anything is drawn again: the labels and the player's face
        // stay as they were through both handlers.
        {"JEU.Consonne enabled=0", {1.5}},
        {"JEU.Consonne enabled=1", {1.0, 4.5}},
        {"JEU.figure(0) picture=icone14", {1.5}},
        {"JEU.figure(0) picture=icone02", {4.5}},
        {"JEU.figure(1) picture=icone14", {2.0, 3.5}},
        {"JEU.figure(1) picture=icone02", {3.0, 4.5}},
        {"JEU.MESSAGE caption=\" 1 CONSONNE(s)    /      0 VOYELLE(s)\" fore=ff8080", {1.5}},
        {"JEU.TirageLettre(1) caption=\"B\"", {2.0}},
        {"JEU.TirageLettre(2) caption=\"A\"", {3.0}},
        {"JEU.TirageLettre(3) caption=\"A\"", {3.5}},
    };
    for (const auto& [ligne, moments] : attendu) EXPECT_EQ(Moments(ligne), moments) << ligne;
    EXPECT_EQ(INIT.Tirage, "BAAB");
}

// The computer balances the kinds over the whole round's counts, taking a consonant on equal counts.
TEST_F(TirageTest, ComputerBalancesConsonantsAndVowels) {
    PremieresLettres();
    struct Cas {
        std::int16_t consonnes, voyelles;
        std::string lettre;
    };
    const Cas cas[] = {{0, 0, "B"}, {1, 0, "A"}, {0, 1, "B"}, {2, 2, "B"}, {4, 3, "A"}, {3, 4, "B"}};
    for (const Cas& c : cas) {
        INIT.Tirage.clear();
        INIT.NbConsonnes = c.consonnes;
        INIT.NbVoyelles = c.voyelles;
        JEU->OrdiTirage();
        EXPECT_EQ(INIT.Tirage, c.lettre) << c.consonnes << "/" << c.voyelles;
    }
}

// A player who never clicks gets all nine letters from the watchdog, one each fourth tick, five consonants first.
TEST_F(TirageTest, IdlePlayerGetsFiveConsonantsAndFourVowelsFromTheWatchdog) {
    PremieresLettres();
    screen().recordTranscript = true;
    Distribution(1.0);
    RunUntil(45.0);
    std::vector<double> lettres, avis;
    for (int k = 0; k < 9; ++k) {
        lettres.push_back(5.5 + 4 * k);
        avis.push_back(5.0 + 4 * k);
    }
    EXPECT_EQ(LettresEntendues(), lettres);
    EXPECT_EQ(Moments("JEU.MsgLong visible=1"), avis);
    EXPECT_EQ(INIT.Tirage, "BABABABAB");
    EXPECT_EQ(INIT.NbConsonnes, 5);
    EXPECT_EQ(INIT.NbVoyelles, 4);
    EXPECT_DOUBLE_EQ(MomentDuSon(son::Recherche), 39.0);
    EXPECT_FALSE(screen().Painted("JEU.MsgLong").visible);
    EXPECT_FALSE(screen().Painted("JEU.Consonne").enabled);
    EXPECT_FALSE(screen().Painted("JEU.Voyelle").enabled);
}

struct Neuvieme {
    const char* nom;
    std::vector<double> clics;
    double neuvieme;
};

class NeuviemeLettreTest : public TirageTest, public ::testing::WithParamInterface<Neuvieme> {};

// The ninth letter, either side's, is the last: the chrono starts, the search 1.5 s later, the draw stays shut.
TEST_P(NeuviemeLettreTest, NinthLetterStartsTheReflection) {
    PremieresLettres();
    Distribution(1.0);
    for (double t : GetParam().clics) screen().Click("JEU.Consonne", t);
    RunUntil(GetParam().neuvieme + 3.0);
    const std::vector<double> lettres = LettresEntendues();
    ASSERT_EQ(lettres.size(), 9u);
    EXPECT_DOUBLE_EQ(lettres.back(), GetParam().neuvieme);
    EXPECT_DOUBLE_EQ(MomentDuSon(son::Recherche), GetParam().neuvieme + 1.5);
    EXPECT_TRUE(JEU->Minuteur.Enabled());
    EXPECT_FALSE(JEU->ChronoTirage.Enabled());
    EXPECT_FALSE(screen().Painted("JEU.Consonne").enabled);
    EXPECT_FALSE(screen().Painted("JEU.Voyelle").enabled);
}

INSTANTIATE_TEST_SUITE_P(
    QuiTireLaNeuvieme, NeuviemeLettreTest,
    ::testing::Values(Neuvieme{"player", {1.5, 3.1, 4.7, 6.3, 7.9}, 7.9},
                      // The watchdog's letter at 5.5 shifts the turns: the computer's reply is the ninth.
                      Neuvieme{"computer", {6.0, 7.6, 9.2, 10.8}, 11.3}),
    [](const ::testing::TestParamInfo<Neuvieme>& info) { return std::string(info.param.nom); });

// A click while the watchdog draws for the player is ignored: only the watchdog's letter is drawn.
TEST_F(TirageTest, ClickDuringAWatchdogLetterIsIgnored) {
    PremieresLettres();
    Distribution(1.0);
    screen().Click("JEU.Consonne", 5.2);
    RunUntil(5.9);
    EXPECT_EQ(INIT.Tirage, "B");
    EXPECT_EQ(LettresEntendues(), std::vector<double>{5.5});
    EXPECT_TRUE(screen().Painted("JEU.Consonne").enabled);
}

struct QuestionPendantLeTirage {
    const char* nom;
    double demande;  // the close request
    double ouverte;  // the question opens when the request is served
};
void PrintTo(const QuestionPendantLeTirage& cas, std::ostream* sortie) { *sortie << cas.nom; }

class QuestionPendantLeTirageTest : public TirageTest, public ::testing::WithParamInterface<QuestionPendantLeTirage> {};

// The quit question, answered No 12 s after the request, holds up no letter: the watchdog draws at every fourth tick
// under it, also when the question opened inside the watchdog's own letter.
TEST_P(QuestionPendantLeTirageTest, WatchdogKeepsDrawingUnderTheQuitQuestion) {
    const QuestionPendantLeTirage& cas = GetParam();
    PremieresLettres();
    screen().answerBoxes = [this, &cas](const rt::MessageBoxRequest&) {
        screen().boxDelay = cas.demande + 12 - rt::Now();
        return rt::Answer::No;
    };
    Distribution(1.0);
    screen().Close("JEU", cas.demande);
    RunUntil(18.0);
    ASSERT_EQ(screen().Boxes().size(), 1u);
    EXPECT_DOUBLE_EQ(screen().Boxes()[0].time, cas.ouverte);
    EXPECT_EQ(LettresEntendues(), (std::vector<double>{5.5, 9.5, 13.5, 17.5}));
    EXPECT_EQ(INIT.Tirage.size(), 4u);
    RunUntil(22.0);
    EXPECT_EQ(LettresEntendues(), (std::vector<double>{5.5, 9.5, 13.5, 17.5, 21.5}));
    EXPECT_EQ(INIT.Tirage.size(), 5u);
    EXPECT_EQ(INIT.NbConsonnes + INIT.NbVoyelles, 5);
    EXPECT_TRUE(screen().Window("JEU").visible);
}

INSTANTIATE_TEST_SUITE_P(
    Fermetures, QuestionPendantLeTirageTest,
    // Made during the half-second wait before the watchdog's letter, the request is served at its sound.
    ::testing::Values(QuestionPendantLeTirage{"duringTheWatchdogsLetter", 5.2, 5.5},
                      QuestionPendantLeTirage{"betweenTwoLetters", 6.2, 6.2}),
    [](const ::testing::TestParamInfo<QuestionPendantLeTirage>& info) { return std::string(info.param.nom); });

// With nine letters on the table the watchdog switches itself off and never draws, whatever its count.
TEST_F(TirageTest, WatchdogNeverDrawsATenthLetter) {
    INIT.Tirage = "ARBOUSTES";
    INIT.Compte = 3;
    JEU->ChronoTirage.SetEnabled(true);
    JEU->ChronoTirage_Timer();
    EXPECT_EQ(INIT.Tirage, "ARBOUSTES");
    EXPECT_FALSE(JEU->ChronoTirage.Enabled());
    EXPECT_TRUE(LettresEntendues().empty());
}

// Many draws with the real generator, re-seeded from the clock each time, follow the pools' weights (chi-square).
TEST_F(TirageTest, DrawsFollowThePoolWeights) {
    struct Reserve {
        void (JeuForm::*tire)();
        std::map<char, int> poids;
        double critique;
    };
    const Reserve reserves[] = {
        {&JeuForm::TirageConsonne,
         {{'B', 3},  {'C', 14}, {'D', 15}, {'F', 4},  {'G', 5},  {'H', 2},  {'J', 1}, {'K', 1}, {'L', 20}, {'M', 11},
          {'N', 20}, {'P', 10}, {'Q', 2},  {'R', 25}, {'S', 25}, {'T', 25}, {'V', 4}, {'W', 1}, {'X', 1},  {'Z', 1}},
         43.82},
        {&JeuForm::TirageVoyelle, {{'A', 17}, {'E', 40}, {'I', 19}, {'O', 13}, {'U', 11}, {'Y', 1}}, 20.52},
    };
    double t = 100;
    for (const Reserve& r : reserves) {
        int total = 0;
        for (const auto& [lettre, n] : r.poids) total += n;
        const int tirages = 50 * total;
        std::map<char, int> vus;
        for (int i = 0; i < tirages; ++i) {
            screen().SetNow(t += 0.013);
            INIT.Tirage.clear();
            ((*JEU).*r.tire)();
            ++vus[INIT.Tirage.at(0)];
        }
        double khi2 = 0;
        for (const auto& [lettre, n] : r.poids) {
            const double attendu = static_cast<double>(tirages) * n / total;
            khi2 += (vus[lettre] - attendu) * (vus[lettre] - attendu) / attendu;
        }
        EXPECT_EQ(vus.size(), r.poids.size()) << "a letter outside the pool";
        EXPECT_LT(khi2, r.critique);
    }
}

// Re-seeding from the clock before each letter: the same moment gives the same letter, whatever was drawn in between.
TEST_F(TirageTest, SameMomentSameLetter) {
    for (double t : {12.25, 77.5, 1234.125}) {
        std::string lettres;
        for (int fois = 0; fois < 2; ++fois) {
            screen().SetNow(t);
            INIT.Tirage.clear();
            JEU->TirageVoyelle();
            lettres += INIT.Tirage;
            for (int i = 0; i < 7; ++i) rt::Rnd().Next();
        }
        EXPECT_EQ(lettres[0], lettres[1]) << t;
    }
}

// Hovering an enabled draw label turns it red until EFFET1's next tick, 200 ms later; a disabled one stays.
TEST_F(TirageTest, HoverTurnsAnEnabledLabelRedFor200Ms) {
    screen().recordTranscript = true;
    screen().MouseMove("JEU.Consonne", 0.6);
    Distribution(1.0);
    screen().MouseMove("JEU.Consonne", 1.3);
    screen().MouseMove("JEU.Voyelle", 1.45);
    RunUntil(1.9);
    const std::map<std::string, std::vector<double>> attendu = {
        {"JEU.Consonne fore=ff", {1.3}},
        {"JEU.Voyelle fore=ff", {1.45}},
        // EFFET1 was switched on at 1.3; the second hover does not push its tick back.
        {"JEU.Consonne fore=ffc0c0", {1.5}},
        {"JEU.Voyelle fore=ffc0c0", {1.5}},
    };
    for (const auto& [ligne, moments] : attendu) EXPECT_EQ(Moments(ligne), moments) << ligne;
    EXPECT_FALSE(JEU->EFFET1.Enabled());
}

// The results opened during the computer's letter and read only once the watchdog has filled the
// table behind them; the letter they interrupted is dropped, so the round keeps nine letters and one search.
TEST_F(TirageTest, WatchdogFillsTheTableBehindAWindowOpenedDuringALetter) {
    ShowGameWindow();
    screen().Click("JEU.Début", 1);
    screen().Click("JEU.Voyelle", 2);
    // Made during the half-second wait, served at the yield of the computer's letter sound.
    screen().Click("JEU.TABLEAUX", 2.2);
    screen().Click("MSG.LuMessage", 45);
    RunUntil(50);
    EXPECT_EQ(INIT.Tirage.size(), 9u);
    EXPECT_EQ(INIT.NbConsonnes + INIT.NbVoyelles, 9);
    const std::vector<int> sons = screen().SoundNumbers();
    EXPECT_EQ(std::count(sons.begin(), sons.end(), 30), 1) << "the search opens once";
}

}  // namespace
