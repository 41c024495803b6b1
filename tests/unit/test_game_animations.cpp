// The title and waiting animations tick by tick, the bulbs and the "Distribution" blink, as painted.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/icones.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "platform/runtime/form.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/timer.h"
#include "services/attente.h"
#include "services/init.h"
#include "tests/testkit/partie.h"

namespace {

constexpr double PeriodeAttente = 0.35;
constexpr double PeriodeTitre = 0.2;

// A window whose one timer, overdue with an animation tick, is served inside that tick's yield.
class Intrus : public rt::Form {
public:
    Intrus() : rt::Form("Intrus") {}
    rt::Timer Top{*this, "Top", 300, false};
};

rt::FormRef<Intrus> INTRUS;

class AnimationsTest : public testkit::GameTest {
protected:
    AnimationsTest() { ShowGameWindow(); }

    // The nine painted captions, joined.
    std::string Rangee() {
        std::string r;
        for (int i = 1; i <= 9; ++i) r += screen().Painted(Chemin(i)).caption;
        return r;
    }
    std::vector<float> Tailles() {
        std::vector<float> t;
        for (int i = 1; i <= 9; ++i) t.push_back(screen().Painted(Chemin(i)).font.size);
        return t;
    }
    static std::string Chemin(int i) { return "JEU.AnimeLettre(" + std::to_string(i) + ")"; }

    // Starts the waiting animation at t0 on the letters, as the search set-up does.
    void DemarreAttente(double t0, const std::string& lettres) {
        RunUntil(t0);
        INIT.MotAnime = lettres;
        JEU->InitAnime();
        debut_ = t0;
    }
    // Serves the loop just past tick k of the animation started at debut_.
    void Tic(int k, double periode) { RunUntil(debut_ + periode * k + periode / 4); }

    static std::vector<float> Toutes(float taille) { return std::vector<float>(9, taille); }
    static std::string Trie(std::string s) {
        std::sort(s.begin(), s.end());
        return s;
    }

    double debut_ = 0;
};

// Ticks 1 to 9 slide the letters in from the right at 30 points; ticks 10 to 18 run one small letter left to right.
TEST_F(AnimationsTest, WaitingAnimationSlidesInThenWavesOnce) {
    DemarreAttente(1.0, "ARBRETOSU");
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(k);
        Tic(k, PeriodeAttente);
        EXPECT_EQ(Rangee(), std::string(9 - k, ' ') + std::string("ARBRETOSU").substr(0, k));
        EXPECT_EQ(Tailles(), Toutes(30));
        EXPECT_TRUE(screen().OnScreen(Chemin(k)));
    }
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(9 + k);
        Tic(9 + k, PeriodeAttente);
        std::vector<float> attendu = Toutes(30);
        attendu[k - 1] = 20;
        EXPECT_EQ(Tailles(), attendu);
        EXPECT_EQ(Rangee(), "ARBRETOSU");
    }
}

// Tick 19 swaps by the generator's numbers (p then q, 1 + whole part of 9 x r) and changes no caption;
// tick 20 shows seven blanks and the first two reordered letters.
TEST_F(AnimationsTest, ShuffleTickReordersWithoutDrawingAndTick20SlidesStepTwo) {
    std::vector<double> nombres = {0.0, 0.95, 0.5, 0.12};
    nombres.resize(20, 0.0);  // the last eight swaps leave a letter in place
    std::size_t n = 0;
    rt::Rnd().SetSource([&] { return nombres.at(n++); });
    DemarreAttente(1.0, "ARBRETOSU");
    Tic(18, PeriodeAttente);
    EXPECT_EQ(Tailles().back(), 20);
    Tic(19, PeriodeAttente);
    EXPECT_EQ(n, 20u);
    EXPECT_EQ(INIT.MotAnime, "UEBRRTOSA");
    EXPECT_EQ(Rangee(), "ARBRETOSU");
    EXPECT_EQ(Tailles(), Toutes(30));
    Tic(20, PeriodeAttente);
    EXPECT_EQ(Rangee(), "       UE");
    Tic(27, PeriodeAttente);
    EXPECT_EQ(Rangee(), "UEBRRTOSA");
}

// Over several cycles of the real generator the letters change order, never their multiset; every cycle lasts 18 ticks.
TEST_F(AnimationsTest, ShufflesKeepTheLettersAcrossCycles) {
    DemarreAttente(1.0, "AABRETOSS");
    for (int cycle = 1; cycle <= 4; ++cycle) {
        SCOPED_TRACE(cycle);
        Tic(19 + 18 * (cycle - 1), PeriodeAttente);
        EXPECT_EQ(Trie(INIT.MotAnime), Trie("AABRETOSS"));
        Tic(20 + 18 * (cycle - 1) + 7, PeriodeAttente);
        EXPECT_EQ(Rangee(), INIT.MotAnime);
    }
}

// After RazAnime the title slides in at 20 points until tick 9, waves from tick 10 and never slides in again.
TEST_F(AnimationsTest, TitleAfterResetSlidesInOnceThenWaves) {
    DemarreAttente(1.0, "ARBRETOSU");
    Tic(5, PeriodeAttente);
    RazAnime();
    debut_ = rt::Now();
    rt::DoEvents();
    EXPECT_EQ(Rangee(), std::string(9, ' '));
    EXPECT_EQ(Tailles(), Toutes(20));
    Tic(8, PeriodeTitre);
    EXPECT_EQ(Rangee(), "  PAR-OLI");
    Tic(9, PeriodeTitre);
    EXPECT_EQ(Rangee(), " PAR-OLIX");
    EXPECT_EQ(Tailles(), Toutes(20));
    Tic(10, PeriodeTitre);
    std::vector<float> premiere = Toutes(20);
    premiere[8] = 30;  // the ninth grows as the first shrinks
    EXPECT_EQ(Tailles(), premiere);
    Tic(19, PeriodeTitre);
    std::vector<float> suivantes = Toutes(30);
    suivantes[0] = 20;
    EXPECT_EQ(Tailles(), suivantes);
    for (int k = 20; k <= 40; ++k) {
        Tic(k, PeriodeTitre);
        EXPECT_EQ(Rangee(), " PAR-OLIX") << "tick " << k;
    }
}

// ArretAnime leaves the captions and sizes; the title then runs on the hidden row, shown again only blank by RazAnime.
TEST_F(AnimationsTest, StopLeavesTheRowAndOnlyResetShowsItAgain) {
    DemarreAttente(1.0, "ARBRETOSU");
    Tic(12, PeriodeAttente);
    const std::string avant = Rangee();
    const std::vector<float> tailles = Tailles();
    for (int i = 1; i <= 9; ++i) JEU->AnimeLettre(i).SetVisible(false);
    ArretAnime();
    rt::DoEvents();
    EXPECT_EQ(Rangee(), avant);
    EXPECT_EQ(Tailles(), tailles);
    RunUntil(10.0);
    EXPECT_NE(Rangee(), avant);  // the title slid in unseen
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(screen().OnScreen(Chemin(i)));
    RazAnime();
    rt::DoEvents();
    EXPECT_EQ(Rangee(), std::string(9, ' '));
    for (int i = 1; i <= 9; ++i) EXPECT_TRUE(screen().OnScreen(Chemin(i)));
}

// A stop served inside a tick's own yield wins: the interrupted tick shows nine blanks, not its step's letters.
TEST_F(AnimationsTest, StopDuringTheTicksYieldBlanksTheRow) {
    DemarreAttente(1.0, "ARBRETOSU");
    Tic(4, PeriodeAttente);
    INTRUS->Top.Tick = [] {
        INTRUS->Top.SetEnabled(false);
        ArretAnime();
    };
    INTRUS->Top.SetEnabled(true);  // due just after tick 5
    Attente(0.4);                  // both overdue: the tick fires first and yields
    RunUntil(rt::Now() + 0.01);
    EXPECT_EQ(Rangee(), std::string(9, ' '));
    EXPECT_EQ(INIT.PasAnime, 0);
}

// Switched on over the stopwatch, the state picture goes dark, lit, dark, every 250 ms.
TEST_F(AnimationsTest, BulbsStartDarkThenAlternate) {
    RunUntil(1.0);
    AfficheIcone(JEU->IMA, icone::Chronometre);
    JEU->Flasheur.SetEnabled(true);
    const std::string eteinte = ImageIcone(icone::AmpouleEteinte), allumee = ImageIcone(icone::AmpouleAllumee);
    const std::vector<std::pair<double, std::string>> attendu = {
        {1.1, ImageIcone(icone::Chronometre)}, {1.3, eteinte}, {1.55, allumee}, {1.8, eteinte}, {2.05, allumee}};
    for (const auto& [t, image] : attendu) {
        RunUntil(t);
        EXPECT_EQ(screen().Painted("JEU.IMA").picture, image) << "at " << t;
    }
}

// "Distribution" blinks every 500 ms from the first display: the first tick empties it.
TEST_F(AnimationsTest, DistributionCaptionBlinks) {
    const std::vector<std::pair<double, std::string>> attendu = {
        {0.4, "Distribution"}, {0.6, ""}, {1.1, "Distribution"}, {1.6, ""}, {2.1, "Distribution"}};
    for (const auto& [t, texte] : attendu) {
        RunUntil(t);
        EXPECT_EQ(screen().Painted("JEU.Début").caption, texte) << "at " << t;
    }
}

}  // namespace
