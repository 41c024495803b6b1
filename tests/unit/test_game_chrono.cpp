// The reflection chrono: seconds and hand at 10, 30 and 60 seconds, the time-up tick, and its wait for the search.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/chrono.h"
#include "game/jeu.h"
#include "services/init.h"
#include "services/son.h"
#include "tests/testkit/partie.h"

namespace {

struct Repere {
    int seconde;
    std::string affiche;
    float x, y;
};

struct Reflexion {
    std::int16_t duree;
    std::vector<Repere> reperes;
};

class ChronoTest : public testkit::GameTest {
protected:
    void SetUp() override { ShowGameWindow(); }

    // Resets the stopwatch and starts it at |t0|, as the ninth letter does.
    void Demarre(double t0, std::int16_t duree) {
        RunUntil(t0);
        INIT.DureeChrono = duree;
        InitAiguille();
        JEU->Minuteur.SetEnabled(true);
    }
    long Combien(int son) {
        const auto sons = screen().SoundNumbers();
        return std::count(sons.begin(), sons.end(), son);
    }
    std::vector<double> Moments(int son) {
        std::vector<double> moments;
        for (const auto& s : screen().Sounds())
            if (s.number == son) moments.push_back(s.time);
        return moments;
    }
};

class DureeTest : public ChronoTest, public ::testing::WithParamInterface<Reflexion> {};

// The seconds and the hand up to the limit, then the next tick ends the reflection: notepad shut, sound 35, bell.
TEST_P(DureeTest, CountsToTheLimitThenTimeIsUp) {
    const Reflexion& r = GetParam();
    const double t0 = 1.0;
    Demarre(t0, r.duree);
    EXPECT_EQ(screen().Painted("JEU.AffSec").caption, "0'");
    for (const Repere& p : r.reperes) {
        RunUntil(t0 + p.seconde + 0.5);
        const rt::Props& aiguille = screen().Painted("JEU.Aiguille");
        EXPECT_EQ(screen().Painted("JEU.AffSec").caption, p.affiche) << p.seconde;
        EXPECT_NEAR(aiguille.x2, p.x, 0.05) << p.seconde;
        EXPECT_NEAR(aiguille.y2, p.y, 0.05) << p.seconde;
        EXPECT_EQ(Combien(son::Declic), p.seconde);
    }
    RunUntil(t0 + r.duree + 1.7);
    EXPECT_EQ(Moments(son::TempsEcoule), std::vector<double>{t0 + r.duree + 1});
    EXPECT_EQ(Combien(son::Declic), r.duree);
    EXPECT_EQ(INIT.Secondes, r.duree + 1);
    EXPECT_EQ(screen().Painted("JEU.AffSec").caption, r.reperes.back().affiche);
    for (const char* c : {"JEU.BLOC", "JEU.DBPush1", "JEU.DBPush2"}) EXPECT_FALSE(screen().Painted(c).enabled) << c;
    EXPECT_EQ(screen().Painted("JEU.figure(0)").picture, "icone02");
    EXPECT_EQ(screen().Painted("JEU.figure(1)").picture, "icone02");
    EXPECT_EQ(screen().Painted("JEU.IMA").picture, "icone09");
}

INSTANTIATE_TEST_SUITE_P(
    Durees, DureeTest,
    ::testing::Values(Reflexion{30, {{1, " 1'", 1014.35f, 822.85f}, {15, " 15'", 1480, 1340}, {30, " 30'", 960, 1860}}},
                      Reflexion{10, {{10, " 10'", 1410.33f, 1080}}},
                      Reflexion{60, {{45, " 45'", 440, 1340}, {60, " 60'", 960, 820}}}),
    [](const ::testing::TestParamInfo<Reflexion>& info) { return std::to_string(info.param.duree) + "s"; });

// A window of the test whose timer opens a message box, as the player may from a menu during the search.
class Intrus : public rt::Form {
public:
    Intrus() : Form("Intrus") {
        Boite.Tick = [this] {
            Boite.SetEnabled(false);
            rt::MsgBox("Résultats", rt::Buttons::Ok, rt::Icon::Information);
        };
    }
    rt::Timer Boite{*this, "Boite", 500, false};
};

rt::FormRef<Intrus> INTRUS;

// A box held open during the search keeps the time-up back until the first tick after the search has returned.
TEST_F(ChronoTest, TimeUpWaitsForTheSearch) {
    INIT.Tirage = "ARBOUSTES";
    INIT.NbMots(2) = 3000;
    for (int j = 1; j <= 3000; ++j) INIT.Dico(2, j) = {'Z', 'Z', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    INIT.NbMots(9) = 1;
    INIT.Dico(9, 1) = {'A', 'R', 'B', 'O', 'U', 'S', 'T', 'E', 'S'};
    for (int L = 3; L <= 8; ++L) INIT.NbMots(L) = 0;
    screen().yieldCost = 0.001;
    screen().boxDelay = 40;
    Demarre(1.0, 30);
    INTRUS->Boite.SetEnabled(true);
    JEU->ChercheMot();
    const double fermeture = screen().Boxes().at(0).time + 40;
    EXPECT_GE(screen().Now(), fermeture);
    EXPECT_TRUE(Moments(son::TempsEcoule).empty());
    EXPECT_EQ(INIT.Secondes, 31);
    EXPECT_EQ(INIT.MotOrdi, "");
    RunUntil(fermeture + 1.7);
    const std::vector<double> fin = Moments(son::TempsEcoule);
    ASSERT_EQ(fin.size(), 1u);
    EXPECT_GT(fin[0], fermeture);
    EXPECT_LT(fin[0], fermeture + 1.1);
    EXPECT_EQ(Combien(son::Declic), 30);
    EXPECT_EQ(screen().Painted("JEU.AffSec").caption, " 30'");
}

}  // namespace
