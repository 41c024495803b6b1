// The runtime's rules for the pointer, the focus and the keys, which every backend follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/design.h"
#include "platform/runtime/form.h"
#include "platform/runtime/hit.h"
#include "platform/runtime/timer.h"
#include "tests/testkit/testkit.h"

using namespace rt;

namespace {

// A window whose controls overlap in every way the rule must sort out; each click is logged by name.
class Cible : public Form {
public:
    Cible() : Form("Cible") {
        Design().clientWidth = 6000;
        Design().clientHeight = 4000;
        Place(Fond, 0, 0, 6000, 4000);
        Place(Bouton, 300, 300, 1500, 600);
        Place(Cadre, 0, 0, 2400, 1200);
        Place(Legende, 600, 450, 2400, 300);
        Place(Boite, 3000, 300, 2400, 1500);
        Place(Dedans, 150, 150, 900, 600);
        Place(Voile, 900, 300, 900, 600);
        Voile.Design().enabled = false;
        Place(Grise, 300, 2400, 900, 300);
        Grise.Design().enabled = false;
        Place(Dessous, 3000, 2400, 900, 300);
        Place(Dessus, 3300, 2400, 900, 300);
        Place(Cache, 300, 3300, 900, 300);
        Cache.Design().visible = false;
        for (Control* c : Controls()) c->Click = [this, c] { log.push_back(c->Name()); };
    }
    Label Fond{*this, "Fond"};
    CommandButton Bouton{*this, "Bouton"};
    Shape Cadre{*this, "Cadre"};
    Label Legende{*this, "Legende"};
    PictureBox Boite{*this, "Boite"};
    Label Dedans{*this, "Dedans", &Boite};
    Image Voile{*this, "Voile", &Boite};
    Label Grise{*this, "Grise"};
    Label Dessous{*this, "Dessous"};
    Label Dessus{*this, "Dessus"};
    Label Cache{*this, "Cache"};
    std::vector<std::string> log;
};

FormRef<Cible> CIBLE;

class PointeurTest : public testkit::HeadlessTest {};

std::string Nom(const Control* c) { return c ? c->Name() : "(fenêtre)"; }

// Windowed controls lie over graphic ones, the last in design order on top; shapes and hidden controls let the
// pointer through; a disabled control stops it at its container.
TEST_F(PointeurTest, TheRuleNamesTheControlReached) {
    const struct {
        Point at;
        const char* attendu;
        const char* pourquoi;
    } cas[] = {
        {{450, 400}, "Bouton", "a button under a shape and a later label"},
        {{2000, 600}, "Legende", "a label where no windowed control lies"},
        {{2000, 100}, "Fond", "the background label under a shape"},
        {{3300, 500}, "Dedans", "a label inside a picture box"},
        {{3900, 750}, "Boite", "a disabled image over a label in a picture box"},
        {{5200, 1700}, "Boite", "the picture box itself"},
        {{500, 2500}, "(fenêtre)", "a disabled label over the background"},
        {{3500, 2500}, "Dessus", "the later of two overlapping labels"},
        {{3100, 2500}, "Dessous", "what shows of the earlier one"},
        {{500, 3400}, "Fond", "a hidden label"},
        {{6100, 100}, "(fenêtre)", "outside every control"},
    };
    for (const auto& c : cas) EXPECT_EQ(Nom(ControlAt(*CIBLE, c.at)), c.attendu) << c.pourquoi;
}

// A test's click lands at the control's visible centre, so a covered control is not the one clicked.
TEST_F(PointeurTest, ClicksLandWhereTheControlShows) {
    CIBLE->Show();
    for (const char* nom : {"Bouton", "Dessous", "Dedans", "Voile", "Grise", "Cache"})
        screen().Click(std::string("Cible.") + nom);
    DoEvents();
    EXPECT_EQ(CIBLE->log, (std::vector<std::string>{"Bouton", "Dessus", "Dedans", "Boite", "Fond"}));
}

// The visible centre is taken within the containers and the window: a control half outside is clicked inside.
TEST_F(PointeurTest, TheVisibleCentreIsClippedByTheContainers) {
    Cible& f = *CIBLE;
    Place(f.Dedans, 1800, 150, 1200, 600);
    const auto centre = VisibleCentre(f.Dedans);
    ASSERT_TRUE(centre);
    EXPECT_FLOAT_EQ(centre->x, 3000 + (1800 + 2400) / 2.0f);
    EXPECT_FLOAT_EQ(centre->y, 300 + 450);
    Place(f.Dedans, 2500, 150, 900, 600);
    EXPECT_FALSE(VisibleCentre(f.Dedans));
}

// A window made for the focus: three buttons and a scroll bar, a text box and a button out of the chain.
class Saisie : public Form {
public:
    Saisie() : Form("Saisie", MakeFont("MS Sans Serif", 8.25f, true)) {
        Design().clientWidth = 6000;
        Design().clientHeight = 3000;
        Place(Premier, 120, 120, 900, 375);
        Place(Dernier, 1200, 120, 900, 375);
        Place(Second, 2400, 120, 900, 375);
        Place(Texte, 120, 900, 2000, 375);
        Place(Regleur, 120, 1500, 2000, 255);
        Place(Fleche, 2400, 1500, 375, 375);
        Premier.Design().tabIndex = 1;
        Second.Design().tabIndex = 2;
        Dernier.Design().tabIndex = 3;
        Texte.Design().tabIndex = 4;
        Regleur.Design().tabIndex = 5;
        Fleche.Design().tabStop = false;
        Regleur.Design().min = 10;
        Regleur.Design().max = 12;
        Regleur.Design().value = 11;
    }
    CommandButton Premier{*this, "Premier"};
    CommandButton Dernier{*this, "Dernier"};
    CommandButton Second{*this, "Second"};
    TextBox Texte{*this, "Texte"};
    HScrollBar Regleur{*this, "Regleur"};
    CommandButton Fleche{*this, "Fleche"};
    Label Titre{*this, "Titre"};
    Timer Boite{*this, "Boite", 2000, false};
};

FormRef<Saisie> SAISIE;

class FocusTest : public testkit::HeadlessTest {
protected:
    std::string Tab(Key key) {
        screen().Press("Saisie", key);
        DoEvents();
        return screen().FocusedPath();
    }
};

// The window opens on its first tab stop; Tab and Shift+Tab follow the tab order, skipping what cannot take
// the focus, and wrap round.
TEST_F(FocusTest, TabFollowsTheTabOrder) {
    SAISIE->Second.Design().enabled = false;
    SAISIE->Show();
    EXPECT_EQ(screen().FocusedPath(), "Saisie.Premier");
    std::vector<std::string> avant, arriere;
    for (int i = 0; i < 4; ++i) avant.push_back(Tab(Key::Tab));
    for (int i = 0; i < 4; ++i) arriere.push_back(Tab(Key::BackTab));
    EXPECT_EQ(avant, (std::vector<std::string>{"Saisie.Dernier", "Saisie.Texte", "Saisie.Regleur", "Saisie.Premier"}));
    EXPECT_EQ(arriere,
              (std::vector<std::string>{"Saisie.Regleur", "Saisie.Texte", "Saisie.Dernier", "Saisie.Premier"}));
}

// The focused control handed the focus on when disabled or hidden; a click gives a tab stop the focus.
TEST_F(FocusTest, FocusMovesWithTheControls) {
    Saisie& f = *SAISIE;
    f.Show();
    f.Premier.SetEnabled(false);
    EXPECT_EQ(screen().FocusedPath(), "Saisie.Second");
    f.Second.SetVisible(false);
    EXPECT_EQ(screen().FocusedPath(), "Saisie.Dernier");
    screen().Click("Saisie.Texte");
    screen().Click("Saisie.Fleche");
    DoEvents();
    EXPECT_EQ(screen().FocusedPath(), "Saisie.Texte");
    EXPECT_EQ(f.Focused(), &f.Texte);
}

// A window shown again opens on its first tab stop, not on the control that had the focus when it was hidden.
TEST_F(FocusTest, EveryShowingOpensOnTheFirstTabStop) {
    Saisie& f = *SAISIE;
    f.Show();
    Tab(Key::Tab);
    Tab(Key::Tab);
    f.Hide();
    f.Show();
    EXPECT_EQ(f.Focused(), &f.Premier);
    EXPECT_EQ(screen().FocusedPath(), "Saisie.Premier");
    EXPECT_EQ(screen().FocusMark(), "Saisie.Premier");
}

// The focused button or scroll bar of the active window shows the focus mark; a text box shows its caret instead.
// A box takes the mark away while it is open, and a disabled control hands it on with the focus.
TEST_F(FocusTest, TheFocusMarkFollowsTheFocus) {
    Saisie& f = *SAISIE;
    f.Show();
    std::vector<std::string> marques{screen().FocusMark()};
    for (int i = 0; i < 4; ++i) {
        Tab(Key::Tab);
        marques.push_back(screen().FocusMark());
    }
    EXPECT_EQ(marques,
              (std::vector<std::string>{"Saisie.Premier", "Saisie.Second", "Saisie.Dernier", "", "Saisie.Regleur"}));
    std::string sousLaBoite = "jamais vu";
    screen().answerBoxes = [](const MessageBoxRequest&) { return Answer::None; };
    screen().onIdle = [&] { sousLaBoite = screen().FocusMark(); };
    screen().PressKey(Key::Enter, screen().Now() + 1);
    MsgBox("Info", Buttons::Ok, Icon::Information);
    EXPECT_EQ(sousLaBoite, "");
    EXPECT_EQ(screen().FocusMark(), "Saisie.Regleur");
    f.Regleur.SetEnabled(false);
    EXPECT_EQ(screen().FocusMark(), "Saisie.Premier");
}

// Enter and Space press the focused button; the arrow keys move the focused scroll bar within its range.
TEST_F(FocusTest, KeysActOnTheFocusedControl) {
    Saisie& f = *SAISIE;
    int clicks = 0;
    f.Premier.Click = [&] { ++clicks; };
    f.Show();
    for (Key k : {Key::Enter, Key::Space}) screen().Press("Saisie", k);
    DoEvents();
    EXPECT_EQ(clicks, 2);
    f.Regleur.SetFocus();
    std::vector<int> valeurs;
    for (Key k : {Key::Right, Key::Right, Key::Left, Key::Up, Key::Up, Key::Down}) {
        screen().Press("Saisie", k);
        DoEvents();
        valeurs.push_back(f.Regleur.Value());
    }
    EXPECT_EQ(valeurs, (std::vector<int>{12, 12, 11, 10, 10, 11}));
}

// A key held down presses the focused button once, and a box that opens under it is not answered by its repeats;
// released, then pressed afresh, it answers the box, then presses the button again. Escape presses no button.
TEST_F(FocusTest, AKeyHeldDownActsOnce) {
    const struct {
        Key touche;
        Buttons boutons;
        int appuis;
        Answer reponse;
    } cas[] = {
        {Key::Enter, Buttons::YesNo, 2, Answer::Yes}, {Key::Space, Buttons::YesNo, 2, Answer::Yes},
        {Key::Enter, Buttons::Ok, 2, Answer::Ok},     {Key::Space, Buttons::Ok, 2, Answer::Ok},
        {Key::Escape, Buttons::Ok, 0, Answer::Ok},
    };
    Saisie& f = *SAISIE;
    f.Show();
    screen().answerBoxes = [](const MessageBoxRequest&) { return Answer::None; };
    for (const auto& c : cas) {
        SCOPED_TRACE(::testing::Message() << "case " << &c - cas);
        int appuis = 0;
        Answer reponse = Answer::None;
        double repondue = 0;
        f.Premier.Click = [&] { ++appuis; };
        f.Boite.Tick = [&] {
            f.Boite.SetEnabled(false);
            reponse = MsgBox("Sûr ?", c.boutons, Icon::Question);
            repondue = Now();
        };
        const double t0 = Now();
        f.Boite.SetEnabled(true);
        screen().HoldKey(c.touche, t0 + 1, 3);
        screen().PressKey(c.touche, t0 + 5);
        screen().PressKey(c.touche, t0 + 6);
        RunUntil(t0 + 7);
        EXPECT_EQ(appuis, c.appuis);
        EXPECT_EQ(reponse, c.reponse);
        EXPECT_EQ(repondue, t0 + 5) << "answered by the fresh press, not by a repeat";
    }
    EXPECT_EQ(screen().Boxes().size(), std::size(cas));
}

// Controls built without a font of their own take the window's, which comes before them.
TEST_F(FocusTest, ControlsTakeTheWindowsFont) {
    EXPECT_TRUE(SAISIE->Premier.Model().font.bold);
    EXPECT_TRUE(SAISIE->Titre.Model().font.bold);
}

// A text box keeps the caret where the player left it, wherever he typed.
TEST_F(FocusTest, TypingKeepsTheCaretWhereItWas) {
    Saisie& f = *SAISIE;
    f.Show();
    screen().Type("Saisie.Texte", "abc");
    screen().Type("Saisie.Texte", "aebc", -1, 2);
    DoEvents();
    DoEvents();
    EXPECT_EQ(f.Texte.Text(), "aebc");
    EXPECT_EQ(f.Texte.SelStart(), 2);
    EXPECT_EQ(screen().Painted("Saisie.Texte").selStart, 2);
}

}  // namespace
