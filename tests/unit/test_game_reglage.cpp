// Tests of the reflection-time dialog and of the stopwatch hand's geometry.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/aiguille.h"
#include "game/jeu.h"
#include "game/reglage_chrono.h"
#include "services/init.h"
#include "tests/unit/test_game_regard.h"

namespace {

using Point = std::pair<double, double>;

class ReglageTest : public regard::RegardTest {
protected:
    // Each case of a table plays in its own ten seconds: the menu opens the dialog at the start of them.
    double Cas(int n) {
        const double debut = 10.0 * n + 1;
        screen().Click("JEU.Chrono", debut);
        return debut;
    }
    std::string Affiche() { return screen().Painted("RéglageChrono.AffRéglage").caption; }
    bool Ouvert() { return screen().Window("RéglageChrono").visible; }

    // The free ends the dialog's hand was painted at, in order, from a line of the transcript on.
    std::vector<Point> Balayage(std::size_t depuis) {
        std::vector<Point> points;
        const std::vector<std::string>& lignes = screen().Transcript();
        for (std::size_t i = depuis; i < lignes.size(); ++i) {
            const std::string& ligne = lignes[i];
            const auto at = ligne.find("RéglageChrono.Aiguille end=");
            double x = 0, y = 0;
            if (at != std::string::npos &&
                std::sscanf(ligne.c_str() + ligne.find("end=", at), "end=%lf,%lf", &x, &y) == 2)
                points.emplace_back(x, y);
        }
        return points;
    }
};

// The dialog opens with the focus on the scroll bar: the arrow keys move the time by one second.
TEST_F(ReglageTest, ArrowKeysMoveTheTime) {
    const double t = Cas(0);
    for (rt::Key k : {rt::Key::Right, rt::Key::Right, rt::Key::Left, rt::Key::Right})
        screen().Press("RéglageChrono", k, t + 0.5);
    A(t + 0.6, [this] {
        EXPECT_EQ(screen().FocusedPath(), "RéglageChrono.Régleur");
        EXPECT_EQ(Affiche(), " 32 '");
    });
    screen().Click("RéglageChrono.AnnuleRéglage", t + 1);
    RunUntil(t + 2);
}

// The hand's free end for a few seconds of the dial: clockwise from the top, one turn a minute.
TEST(Aiguille, PointsRoundTheDial) {
    const struct {
        int secondes;
        double x, y;
    } cas[] = {{0, 960, 820}, {10, 1410.33, 1080}, {15, 1480, 1340}, {30, 960, 1860}, {45, 440, 1340}, {60, 960, 820}};
    rt::Runtime runtime{std::make_unique<rt::headless::HeadlessBackend>()};
    rt::Form forme("F");
    rt::Line aiguille(forme, "Aiguille");
    for (const auto& c : cas) {
        PlaceAiguille(aiguille, c.secondes);
        EXPECT_NEAR(aiguille.X2(), c.x, 0.01) << c.secondes;
        EXPECT_NEAR(aiguille.Y2(), c.y, 0.01) << c.secondes;
    }
}

// The dialog opens centred, with the stored time: the design's "30 '" or the value after one blank.
TEST_F(ReglageTest, OpensWithTheStoredTime) {
    const std::pair<int, const char*> cas[] = {{30, "30 '"}, {45, " 45 '"}, {10, " 10 '"}};
    for (int n = 0; n < 3; ++n) {
        const double t = Cas(n);
        A(t - 0.5, [n, &cas] { INIT.DureeChrono = static_cast<std::int16_t>(cas[n].first); });
        A(t + 0.5, [this, n, &cas] {
            EXPECT_EQ(Affiche(), cas[n].second);
            EXPECT_EQ(screen().Painted("RéglageChrono.Régleur").value, cas[n].first);
            const rt::headless::PaintedForm& w = screen().Window("RéglageChrono");
            EXPECT_EQ(w.props.caption, "Temps de réflexion ");
            EXPECT_FLOAT_EQ(w.props.left, (screen().screen.width - RéglageChrono->Width()) / 2);
        });
        screen().Click("RéglageChrono.AnnuleRéglage", t + 1);
    }
    RunUntil(30);
    EXPECT_FALSE(Ouvert());
}

// The scroll bar stays within 10 to 60 seconds and the label follows each move at once.
TEST_F(ReglageTest, ScrollBarBounds) {
    const struct {
        int demande, valeur;
        const char* affiche;
    } cas[] = {{31, 31, " 31 '"}, {5, 10, " 10 '"}, {11, 11, " 11 '"}, {75, 60, " 60 '"}, {59, 59, " 59 '"}};
    const double t = Cas(0);
    for (int n = 0; n < 5; ++n) {
        screen().Scroll("RéglageChrono.Régleur", cas[n].demande, t + n + 1);
        A(t + n + 1.5, [this, &c = cas[n]] {
            EXPECT_EQ(screen().Painted("RéglageChrono.Régleur").value, c.valeur) << c.demande;
            EXPECT_EQ(Affiche(), c.affiche) << c.demande;
        });
    }
    screen().Click("RéglageChrono.AnnuleRéglage", t + 7);
    RunUntil(t + 8);
}

// "OK" stores the time, writes it on the game's stopwatch and sweeps the hand from 0 to the new time.
TEST_F(ReglageTest, OkStoresAndSweeps) {
    const struct {
        int valeur;
        const char* affMax;
        Point fin;
    } cas[] = {{60, "60'", {960, 820}}, {10, "10'", {1410.33, 1080}}};
    for (int n = 0; n < 2; ++n) {
        const auto& c = cas[n];
        screen().recordTranscript = true;
        const std::size_t depuis = screen().Transcript().size();
        const double t = Cas(n);
        screen().Scroll("RéglageChrono.Régleur", c.valeur, t + 1);
        screen().Click("RéglageChrono.OKréglage", t + 2);
        RunUntil(t + 3);
        EXPECT_EQ(INIT.DureeChrono, c.valeur);
        EXPECT_EQ(screen().Painted("JEU.AffMax").caption, c.affMax);
        EXPECT_FALSE(Ouvert());
        EXPECT_FALSE(RéglageChrono.Loaded());
        const std::vector<Point> points = Balayage(depuis);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.valeur + 2)) << "the design, then 0 to the new time";
        EXPECT_EQ(points[0], Point(960, 840));
        EXPECT_NEAR(points[1].first, 960, 0.01);
        EXPECT_NEAR(points[1].second, 820, 0.01);
        for (int k = 2; k <= c.valeur + 1 && k <= 16; ++k)
            EXPECT_GT(points[k].first, points[k - 1].first) << "clockwise: the first quarter turns right";
        EXPECT_NEAR(points.back().first, c.fin.first, 0.01);
        EXPECT_NEAR(points.back().second, c.fin.second, 0.01);
        EXPECT_EQ(screen().Painted("JEU.Aiguille").y2, 840) << "the game's own hand stays";
    }
}

// "Annule" and a click on the value close the dialog and forget the move; the next opening shows the stored time.
TEST_F(ReglageTest, CancelForgetsTheMove) {
    const char* fermetures[] = {"RéglageChrono.AnnuleRéglage", "RéglageChrono.AffRéglage"};
    for (int n = 0; n < 2; ++n) {
        const char* ferme = fermetures[n];
        const double t = Cas(2 * n);
        screen().Scroll("RéglageChrono.Régleur", 50, t + 1);
        screen().Click(ferme, t + 2);
        A(t + 3, [this, ferme] {
            EXPECT_FALSE(Ouvert()) << ferme;
            EXPECT_EQ(INIT.DureeChrono, 30) << ferme;
            EXPECT_EQ(screen().Painted("JEU.AffMax").caption, "30'") << ferme;
        });
        const double u = Cas(2 * n + 1);
        A(u + 1, [this, ferme] {
            EXPECT_EQ(Affiche(), "30 '") << ferme;
            EXPECT_EQ(screen().Painted("RéglageChrono.Régleur").value, 30) << ferme;
        });
        screen().Click("RéglageChrono.AnnuleRéglage", u + 2);
    }
    RunUntil(40);
    EXPECT_FALSE(Ouvert());
}

// The claim dialog that opens over the dialog at the end of the reflection, once closed, brings the dialog's
// activation back: the stored time replaces the move.
TEST_F(ReglageTest, ClaimDialogOverItBringsActivationBack) {
    Manche({});
    screen().Click("JEU.Chrono", 42);
    screen().Scroll("RéglageChrono.Régleur", 50, 42.5);
    A(43, [this] { EXPECT_EQ(Affiche(), " 50 '"); });
    A(45, [this] { EXPECT_TRUE(screen().Window("COMBIEN").visible); });
    screen().Click("COMBIEN.ReponseNombre(0)", 46);
    A(50, [this] {
        EXPECT_FALSE(screen().Window("COMBIEN").visible);
        EXPECT_TRUE(Ouvert());
        EXPECT_EQ(Affiche(), " 30 '");
        EXPECT_EQ(screen().Painted("RéglageChrono.Régleur").value, 30);
    });
    RunUntil(54);
}

struct NouveauTemps {
    int duree;
    bool finAuTicSuivant;  // below the 17 seconds counted: the reflection ends at the next tick
};

class ReglageEnCours : public ReglageTest, public ::testing::WithParamInterface<NouveauTemps> {};

// "OK" during the reflection: the chrono's seconds, label and hand stay; its next tick uses the new time.
TEST_P(ReglageEnCours, NewTimeTakesEffectAtTheNextTick) {
    const NouveauTemps c = GetParam();
    struct Chrono {
        int secondes;
        std::string affiche;
        float x2, y2;
    };
    auto chrono = [this] {
        const rt::Props& aiguille = screen().Painted("JEU.Aiguille");
        return Chrono{INIT.Secondes, screen().Painted("JEU.AffSec").caption, aiguille.x2, aiguille.y2};
    };
    Chrono avant;
    Manche({});
    screen().Click("JEU.Chrono", 28);
    screen().Scroll("RéglageChrono.Régleur", c.duree, 29);
    // The chrono ticks on the whole seconds from the ninth letter: none falls between these three moments.
    A(29.2, [&] { avant = chrono(); });
    screen().Click("RéglageChrono.OKréglage", 29.5);
    A(29.8, [&] {
        const Chrono apres = chrono();
        EXPECT_EQ(apres.secondes, 17);
        EXPECT_EQ(apres.secondes, avant.secondes);
        EXPECT_EQ(apres.affiche, avant.affiche);
        EXPECT_EQ(apres.x2, avant.x2);
        EXPECT_EQ(apres.y2, avant.y2);
        EXPECT_EQ(screen().Painted("JEU.AffMax").caption, std::to_string(c.duree) + "'");
    });
    RunUntil(50);
    bool finie = false;
    for (const auto& son : screen().Sounds()) finie |= son.number == 35 && son.time < 31;
    EXPECT_EQ(finie, c.finAuTicSuivant);
    EXPECT_EQ(screen().Painted("JEU.AffSec").caption, c.finAuTicSuivant ? " 17'" : " 38'");
}

INSTANTIATE_TEST_SUITE_P(Reglage, ReglageEnCours, ::testing::Values(NouveauTemps{10, true}, NouveauTemps{45, false}));

}  // namespace
