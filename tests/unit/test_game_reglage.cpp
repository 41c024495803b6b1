// Tests of the reflection-time dialog and of the stopwatch hand's geometry.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "game/aiguille.h"
#include "game/jeu.h"
#include "game/reglage_chrono.h"
#include "platform/runtime/timer.h"
#include "services/init.h"
#include "tests/testkit/partie.h"

namespace {

using Point = std::pair<double, double>;

// A window that another part of the game could open over the dialog, closed by its one button.
class DessusForm : public rt::Form {
public:
    DessusForm() : rt::Form("Dessus") {
        Design().clientWidth = 1500;
        Design().clientHeight = 900;
        Ferme.Click = [this] { Hide(); };
        Ouvre.Tick = [this] {
            Ouvre.SetEnabled(false);
            ShowModal();
        };
    }
    rt::CommandButton Ferme{*this, "Ferme"};
    rt::Timer Ouvre{*this, "Ouvre", 1000, false};
};
rt::FormRef<DessusForm> Dessus;

class ReglageTest : public testkit::GameTest {
protected:
    ReglageTest() { ShowGameWindow(); }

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
            if (at != std::string::npos && std::sscanf(ligne.c_str() + ligne.find("end=", at), "end=%lf,%lf", &x, &y) == 2)
                points.emplace_back(x, y);
        }
        return points;
    }
};

// The hand's free end for a few seconds of the dial: clockwise from the top, one turn a minute.
TEST(Aiguille, PointsRoundTheDial) {
    const struct {
        int secondes;
        double x, y;
    } cas[] = {{0, 960, 820}, {10, 1410.33, 1080}, {15, 1480, 1340}, {30, 960, 1860}, {45, 440, 1340}, {60, 960, 820}};
    rt::headless::HeadlessBackend* ecran = new rt::headless::HeadlessBackend;
    rt::Runtime runtime{std::unique_ptr<rt::Backend>(ecran)};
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
        auto [duree, attendu] = cas[n];
        INIT.DureeChrono = static_cast<std::int16_t>(duree);
        const double t = Cas(n);
        screen().Click("RéglageChrono.AnnuleRéglage", t + 2);
        RunUntil(t + 1);
        EXPECT_EQ(Affiche(), attendu) << duree;
        EXPECT_EQ(screen().Painted("RéglageChrono.Régleur").value, duree);
        const rt::headless::PaintedForm& w = screen().Window("RéglageChrono");
        EXPECT_EQ(w.props.caption, "Temps de réflexion ");
        EXPECT_FLOAT_EQ(w.props.left, (screen().screen.width - RéglageChrono->Width()) / 2);
        RunUntil(t + 3);
        EXPECT_FALSE(Ouvert());
    }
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
        RunUntil(t + n + 1.5);
        EXPECT_EQ(screen().Painted("RéglageChrono.Régleur").value, cas[n].valeur) << cas[n].demande;
        EXPECT_EQ(Affiche(), cas[n].affiche) << cas[n].demande;
    }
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
        const double t = Cas(2 * n);
        screen().Scroll("RéglageChrono.Régleur", 50, t + 1);
        screen().Click(fermetures[n], t + 2);
        RunUntil(t + 3);
        EXPECT_FALSE(Ouvert()) << fermetures[n];
        EXPECT_EQ(INIT.DureeChrono, 30) << fermetures[n];
        EXPECT_EQ(screen().Painted("JEU.AffMax").caption, "30'") << fermetures[n];
        const double u = Cas(2 * n + 1);
        screen().Click("RéglageChrono.AnnuleRéglage", u + 2);
        RunUntil(u + 1);
        EXPECT_EQ(Affiche(), "30 '") << fermetures[n];
        EXPECT_EQ(screen().Painted("RéglageChrono.Régleur").value, 30) << fermetures[n];
        RunUntil(u + 3);
    }
}

// A window opened over the dialog and closed again brings the dialog's activation back: the stored time returns.
TEST_F(ReglageTest, ActivationRunsAgainAfterAWindowOverIt) {
    const double t = Cas(0);
    Dessus->Ouvre.SetInterval(static_cast<int>((t + 2) * 1000));
    Dessus->Ouvre.SetEnabled(true);
    screen().Scroll("RéglageChrono.Régleur", 50, t + 1);
    screen().Click("Dessus.Ferme", t + 3);
    RunUntil(t + 2.5);
    EXPECT_TRUE(screen().Window("Dessus").visible);
    EXPECT_EQ(Affiche(), " 50 '");
    RunUntil(t + 4);
    EXPECT_FALSE(screen().Window("Dessus").visible);
    EXPECT_TRUE(Ouvert());
    EXPECT_EQ(Affiche(), " 30 '");
    EXPECT_EQ(screen().Painted("RéglageChrono.Régleur").value, 30);
}

}  // namespace
