// Sound playback, the blocking wait and centring, on the headless backend.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/runtime/form.h"
#include "platform/runtime/timer.h"
#include "services/attente.h"
#include "services/init.h"
#include "services/son.h"
#include "tests/testkit/testkit.h"

using namespace rt;

namespace {

class Fenetre : public Form {
public:
    Fenetre() : Form("Fenetre") {}
    Timer Declic{*this, "Declic", 100, false};
};

FormRef<Fenetre> FENETRE;

class Boite : public Form {
public:
    Boite() : Form("Boite") {
        Design().border = FormBorder::None;
        Design().clientWidth = 4605;
        Design().clientHeight = 2000;
    }
};

FormRef<Boite> BOITE;

class SonTest : public testkit::HeadlessTest {};

// A negative number plays the sound of its absolute value: the blank of a tile gives sound 32.
TEST_F(SonTest, NegativeNumberPlaysItsAbsoluteValue) {
    JoueSon(-32);
    JoueSon(32);
    EXPECT_EQ(screen().SoundNumbers(), (std::vector<int>{32, 32}));
}

// The call yields once: a timer due by then fires inside it, and a sound it starts is the one heard.
TEST_F(SonTest, SoundStartedInsideTheYieldWins) {
    FENETRE->Declic.Tick = [] {
        FENETRE->Declic.SetEnabled(false);
        JoueSon(38);
    };
    FENETRE->Declic.SetEnabled(true);
    screen().SetNow(0.1);
    JoueSon(35);
    EXPECT_EQ(screen().SoundNumbers(), (std::vector<int>{35, 38}));
}

using Octets = std::vector<unsigned char>;

// The platform's player reads the bytes in place and owns none: each request, a play or a stop, reads the previous
// sound's bytes once more, which must still be there unchanged.
class LecteurEmprunteur : public headless::HeadlessBackend {
public:
    void PlaySound(int number, SoundBytes wave) override {
        RelitLePrecedent();
        emprunt_ = wave;
        copie_ = wave ? *wave : Octets{};
        HeadlessBackend::PlaySound(number, nullptr);
    }
    void StopSound() override {
        RelitLePrecedent();
        emprunt_.reset();
        copie_.reset();
        HeadlessBackend::StopSound();
    }
    int relus = 0, perdus = 0;

private:
    void RelitLePrecedent() {
        if (!copie_) return;
        ++relus;
        const SoundBytes precedent = emprunt_.lock();
        if (!precedent || *precedent != *copie_) ++perdus;
    }
    std::weak_ptr<const Octets> emprunt_;
    std::optional<Octets> copie_;
};

class TamponSonTest : public testkit::HeadlessTest {
protected:
    TamponSonTest() : HeadlessTest(std::make_unique<LecteurEmprunteur>()) {}
    LecteurEmprunteur& lecteur() { return static_cast<LecteurEmprunteur&>(screen()); }
};

// The bytes of a sound stay alive and unchanged until the next request has been made, and are let go after it.
TEST_F(TamponSonTest, PreviousBytesLiveUntilTheNextRequest) {
    JoueSon(1);
    const std::weak_ptr<const Octets> premier = TamponSon;
    JoueSon(2);
    JoueSon(2);
    ArretSon();
    EXPECT_EQ(lecteur().relus, 3);
    EXPECT_EQ(lecteur().perdus, 0);
    EXPECT_TRUE(premier.expired());
}

// Stopping silences what plays; stopping twice is harmless.
TEST_F(SonTest, StopIsHarmlessWhenNothingPlays) {
    JoueSon(42);
    ArretSon();
    ArretSon();
    EXPECT_EQ(screen().SoundStops(), 2);
    EXPECT_EQ(screen().Playing(), nullptr);
}

// The wait lasts exactly its delay, fractions included; zero or less returns at once.
TEST_F(SonTest, WaitLastsItsDelay) {
    for (double delai : {1.5, 0.2, 0.0, -1.0}) {
        double debut = screen().Now();
        Attente(delai);
        EXPECT_NEAR(screen().Now() - debut, std::max(delai, 0.0), 1e-9);
    }
}

// Centring a window wider than the screen gives it a negative left edge.
TEST_F(SonTest, CentringAWideWindowGoesNegative) {
    Fenetre& f = *FENETRE;
    f.Design().border = FormBorder::None;
    f.Design().clientWidth = 20000;
    f.Design().clientHeight = 1000;
    screen().screen = {15360, 11520};
    CentreFeuille(f);
    EXPECT_FLOAT_EQ(f.Left(), -2320);
    EXPECT_FLOAT_EQ(f.Top(), 5260);
}

// A screen whose frame round a bordered window is like no other: a thick title bar, uneven borders.
class CadreInegal : public headless::HeadlessBackend {
public:
    Margins WindowFrame(const Form& form) override {
        if (form.Model().border == FormBorder::None) return {};
        return {30, 600, 60, 90};
    }
};

class PlacementTest : public testkit::HeadlessTest {
protected:
    PlacementTest() : HeadlessTest(std::make_unique<CadreInegal>()) {}
};

// Both placements put a window's outer rectangle where their formulas say, measured with the frame the screen
// draws round it.
TEST_F(PlacementTest, PlacementsMeasureWindowsWithTheScreensFrame) {
    Fenetre& jeu = *FENETRE;
    jeu.Design().clientWidth = 9105;
    jeu.Design().clientHeight = 6870;
    screen().screen = {15360, 11520};
    CentreFeuille(jeu);
    EXPECT_FLOAT_EQ(jeu.Width(), 9195);
    EXPECT_FLOAT_EQ(jeu.Height(), 7560);
    EXPECT_FLOAT_EQ(jeu.Left(), (15360 - 9195) / 2.0f);
    EXPECT_FLOAT_EQ(jeu.Top(), (11520 - 7560) / 2.0f);

    const auto fenetreJeu = std::exchange(INIT.FenetreJeu, [&]() -> Form& { return jeu; });
    PlaceDialogue(*BOITE);
    INIT.FenetreJeu = fenetreJeu;
    EXPECT_FLOAT_EQ(BOITE->Left(), (9195 - 4605) / 2.0f + jeu.Left());
    EXPECT_FLOAT_EQ(BOITE->Top(), 7560 / 3.0f + jeu.Top());
}

}  // namespace
