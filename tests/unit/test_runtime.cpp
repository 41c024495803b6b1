// The runtime's loop contract on the headless backend: timers, clicks, repaint, modality, boxes, the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/control_array.h"
#include "platform/runtime/design.h"
#include "platform/runtime/form.h"
#include "platform/runtime/timer.h"
#include "services/attente.h"
#include "tests/testkit/testkit.h"

using namespace rt;

namespace {

class Essai : public Form {
public:
    Essai() : Form("Essai") {
        Design().clientWidth = 3000;
        Design().clientHeight = 2000;
        Design().helpContext = 10;
        Place(Bouton, 120, 120, 1200, 375);
        Place(Texte, 120, 600, 1200, 300);
        Bouton.Design().caption = "OK";
        Bouton.Click = [this] { log += "click;"; };
        Texte.Change = [this] { log += "change:" + Texte.Caption() + ";"; };
        Lent.Tick = [this] { log += "lent;"; };
        Rapide.Tick = [this] { log += "rapide;"; };
    }
    void Form_Load() override { log += "load;"; }
    void Form_Activate() override { log += "activate;"; }
    void Form_Unload(bool& cancel) override {
        log += "unload;";
        cancel = refuse;
    }
    CommandButton Bouton{*this, "Bouton"};
    Label Texte{*this, "Texte"};
    Timer Lent{*this, "Lent", 1000, false};
    Timer Rapide{*this, "Rapide", 1000, false};
    std::string log;
    bool refuse = false;
};

FormRef<Essai> ESSAI;

class Dessus : public Form {
public:
    Dessus() : Form("Dessus") {
        Design().clientWidth = 2000;
        Design().clientHeight = 1000;
        Place(Fermer, 120, 120, 900, 375);
        Fermer.Click = [this] { Hide(); };
    }
    void Form_Activate() override {
        ++activations;
        SetLeft(1500);
        SetTop(900);
    }
    CommandButton Fermer{*this, "Fermer"};
    int activations = 0;
};

FormRef<Dessus> DESSUS;

class RuntimeTest : public testkit::HeadlessTest {};

// Timers due together fire in creation order, once each, one interval after they were switched on.
TEST_F(RuntimeTest, TimersDueTogetherFireInCreationOrder) {
    ESSAI->Rapide.SetEnabled(true);
    ESSAI->Lent.SetEnabled(true);
    RunUntil(0.999);
    EXPECT_EQ(ESSAI->log, "load;");
    RunUntil(1.0);
    EXPECT_EQ(ESSAI->log, "load;lent;rapide;");
}

// A 1000 ms timer on during a 1.5 s blocking wait ticks once afterwards; missed ticks are not made up,
// and the next tick keeps the rhythm from switching on.
TEST_F(RuntimeTest, TimerOverdueAfterBlockingWaitTicksOnceAndKeepsItsPhase) {
    std::vector<double> ticks;
    ESSAI->Lent.Tick = [&] { ticks.push_back(Now()); };
    RunUntil(0.25);
    ESSAI->Lent.SetEnabled(true);
    Attente(2.6);
    EXPECT_TRUE(ticks.empty());
    DoEvents();
    DoEvents();
    EXPECT_EQ(ticks, (std::vector<double>{2.85}));
    RunUntil(3.5);
    EXPECT_EQ(ticks, (std::vector<double>{2.85, 3.25}));
}

// A handler that yields is not entered again by its own timer coming due meanwhile.
TEST_F(RuntimeTest, TimerHandlerIsNotReentered) {
    int depth = 0, deepest = 0, ticks = 0;
    ESSAI->Lent.Tick = [&] {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        Attente(2.5);
        DoEvents();
        --depth;
    };
    ESSAI->Lent.SetEnabled(true);
    RunUntil(7.0);
    EXPECT_EQ(deepest, 1);
    EXPECT_GE(ticks, 2);
}

// A timer set to tick under its own windows fires again in a box its handler opened, not in the handler's other
// yields, before or after the box; any other timer waits for its handler to end, then ticks once for those it missed.
TEST_F(RuntimeTest, OnlyATimerSetToTickUnderItsModalsFiresInABoxItsHandlerOpened) {
    using Tic = std::tuple<double, int, std::size_t>;  // when (tenths), its handlers running, the modal loops open
    struct Cas {
        bool sousSesFenetres;
        std::vector<Tic> attendus;
    };
    const Cas cas[] = {
        {false, {{1, 1, 0}, {6.2, 1, 0}}},
        {true, {{1, 1, 0}, {2.5, 2, 1}, {3, 2, 1}, {4, 2, 1}, {5, 2, 1}, {6.2, 1, 0}}},
    };
    screen().answerBoxes = [](const MessageBoxRequest&) { return Answer::Ok; };
    screen().boxDelay = 3.2;
    for (const Cas& c : cas) {
        std::vector<Tic> tics;
        int enCours = 0;
        const double debut = Now();
        Essai& e = *ESSAI;
        e.Lent.SetTicksUnderItsModals(c.sousSesFenetres);
        e.Lent.Tick = [&] {
            tics.push_back({std::round((Now() - debut) * 10) / 10, ++enCours, runtime().ModalDepth()});
            if (tics.size() == 1) {
                Attente(1.5);
                DoEvents();  // the tick due at 2 s is held here...
                MsgBox("Info", Buttons::Ok, Icon::Information);
                Attente(0.5);
                DoEvents();  // ...and the one due at 6 s here
            }
            --enCours;
        };
        e.Lent.SetEnabled(true);
        RunUntil(debut + 6.5);
        EXPECT_EQ(tics, c.attendus) << c.sousSesFenetres;
        Unload(e);
    }
}

// Clicks count only if the control is enabled and visible when served; clicks during a wait are served after it.
TEST_F(RuntimeTest, ClicksAreServedOnTheStateAtServingTime) {
    struct Cas {
        bool enabled, visible;
        const char* expected;
    };
    for (Cas c : {Cas{true, true, "click;"}, Cas{false, true, ""}, Cas{true, false, ""}}) {
        Essai& e = *ESSAI;
        e.Show();
        DoEvents();
        e.log.clear();
        e.Bouton.SetEnabled(c.enabled);
        e.Bouton.SetVisible(c.visible);
        screen().Click("Essai.Bouton");
        DoEvents();
        EXPECT_EQ(e.log, c.expected) << c.enabled << c.visible;
        Unload(e);
    }
}

TEST_F(RuntimeTest, ClickDuringBlockingWaitIsServedAfterIt) {
    ESSAI->Show();
    DoEvents();
    ESSAI->log.clear();
    screen().Click("Essai.Bouton", 1.0);
    Attente(3);
    EXPECT_EQ(ESSAI->log, "");
    DoEvents();
    EXPECT_EQ(ESSAI->log, "click;");
}

// Change events run inside the setter, and only on a real change.
TEST_F(RuntimeTest, ChangeRunsInsideTheSetterOnRealChangeOnly) {
    ESSAI->log.clear();
    ESSAI->Texte.SetCaption("A");
    EXPECT_EQ(ESSAI->log, "change:A;");
    ESSAI->Texte.SetCaption("A");
    EXPECT_EQ(ESSAI->log, "change:A;");
}

// What the player sees changes at a yield, or at once for Refresh and a window's caption.
TEST_F(RuntimeTest, RepaintHappensAtYieldOrRefresh) {
    Essai& e = *ESSAI;
    e.Show();
    e.Texte.SetCaption("un");
    e.Bouton.SetCaption("deux");
    e.Texte.Refresh();
    EXPECT_EQ(screen().Painted("Essai.Texte").caption, "un");
    EXPECT_EQ(screen().Painted("Essai.Bouton").caption, "OK");
    e.SetCaption("Titre");
    EXPECT_EQ(screen().Window("Essai").props.caption, "Titre");
    DoEvents();
    EXPECT_EQ(screen().Painted("Essai.Bouton").caption, "deux");
}

// A modal window takes the input; the windows under it lose theirs, but every timer keeps firing.
TEST_F(RuntimeTest, ModalWindowTakesInputWhileTimersRun) {
    ESSAI->Show();
    DoEvents();
    ESSAI->log.clear();
    ESSAI->Lent.SetEnabled(true);
    screen().Click("Essai.Bouton", 0.5);
    screen().Click("Dessus.Fermer", 1.5);
    DESSUS->ShowModal();
    EXPECT_EQ(screen().Now(), 1.5);
    DoEvents();
    EXPECT_EQ(ESSAI->log, "lent;activate;");
}

// A form closed by its unload handler's refusal stays; an unloaded one is built again from its design.
TEST_F(RuntimeTest, UnloadCanBeCancelledAndReloadRebuilds) {
    ESSAI->refuse = true;
    ESSAI->Show();
    screen().Close("Essai");
    DoEvents();
    EXPECT_TRUE(ESSAI.Loaded());
    EXPECT_TRUE(ESSAI->Visible());
    ESSAI->refuse = false;
    ESSAI->Texte.SetCaption("modifié");
    EXPECT_TRUE(Unload(*ESSAI));
    EXPECT_FALSE(ESSAI.Loaded());
    EXPECT_EQ(ESSAI->Texte.Caption(), "");
    EXPECT_EQ(ESSAI->log, "load;");
}

// A window shown over another is owned by it and appears where its activation places it; so is a box.
TEST_F(RuntimeTest, WindowsAppearPlacedOverTheirOwner) {
    screen().recordTranscript = true;
    ESSAI->Show();
    DoEvents();
    screen().Click("Dessus.Fermer", 1);
    screen().answerBoxes = [](const MessageBoxRequest&) { return Answer::Ok; };
    DESSUS->Fermer.Click = [] {
        MsgBox("Info", Buttons::Ok, Icon::Information);
        DESSUS->Hide();
    };
    DESSUS->ShowModal();
    EXPECT_EQ(screen().Window("Dessus").owner, "Essai");
    EXPECT_NE(std::find_if(screen().Transcript().begin(), screen().Transcript().end(),
                           [](const std::string& l) { return l.ends_with("Dessus shown at 1500,900 over Essai"); }),
              screen().Transcript().end());
    ASSERT_EQ(screen().Boxes().size(), 1u);
    EXPECT_EQ(screen().Boxes()[0].owner, "Dessus");
}

// The system's close request reaches the unload handler only where the window has a close box.
TEST_F(RuntimeTest, CloseRequestsNeedACloseBox) {
    const struct {
        FormBorder border;
        bool controlBox;
        bool closes;
    } cas[] = {{FormBorder::FixedSingle, true, true},
               {FormBorder::FixedSingle, false, false},
               {FormBorder::None, true, false},
               {FormBorder::Sizable, true, true}};
    for (const auto& c : cas) {
        ESSAI->Design().border = c.border;
        ESSAI->Design().controlBox = c.controlBox;
        ESSAI->Show();
        screen().Close("Essai");
        DoEvents();
        EXPECT_EQ(ESSAI.Loaded(), !c.closes) << c.controlBox;
        if (ESSAI.Loaded()) Unload(*ESSAI);
    }
}

// The window under a modal one is activated again when it closes.
TEST_F(RuntimeTest, ActivateRunsAgainWhenTheWindowAboveCloses) {
    DESSUS->Show();
    DoEvents();
    EXPECT_EQ(DESSUS->activations, 1);
    screen().Click("Essai.Bouton", 1);
    ESSAI->Bouton.Click = [] { ESSAI->Hide(); };
    ESSAI->ShowModal();
    DoEvents();
    EXPECT_EQ(DESSUS->activations, 2);
}

// Ending the program unwinds through every caller without running unload handlers.
TEST_F(RuntimeTest, EndUnwindsWithoutUnloadHandlers) {
    ESSAI->Show();
    DoEvents();
    ESSAI->Bouton.Click = [] { End(); };
    screen().Click("Essai.Bouton");
    bool after = false;
    EXPECT_THROW(
        {
            DoEvents();
            after = true;
        },
        ProgramEnd);
    EXPECT_FALSE(after);
    EXPECT_EQ(ESSAI->log, "load;activate;");
}

// F1 opens help at the window's context, or at the open menu's.
TEST_F(RuntimeTest, F1OpensHelpAtTheContext) {
    runtime().helpFile = "/jeu/aide.chm";
    ESSAI->Show();
    screen().Press("Essai", Key::F1);
    DoEvents();
    ASSERT_EQ(screen().Helps().size(), 1u);
    EXPECT_EQ(screen().Helps()[0].file, "/jeu/aide.chm");
    EXPECT_EQ(screen().Helps()[0].command, HelpCommand::Context);
    EXPECT_EQ(screen().Helps()[0].context, 10);
}

// Enter or Space press the focused button.
TEST_F(RuntimeTest, EnterPressesTheFocusedButton) {
    ESSAI->Show();
    DoEvents();
    ESSAI->log.clear();
    ESSAI->Bouton.SetFocus();
    screen().Press("Essai", Key::Enter);
    screen().Press("Essai", Key::Space);
    DoEvents();
    EXPECT_EQ(ESSAI->log, "click;click;");
}

// Message boxes run through the loop: timers tick while they are open; the default title is the program's.
TEST_F(RuntimeTest, MessageBoxRunsThroughTheLoop) {
    int ticks = 0;
    ESSAI->Lent.Tick = [&] { ++ticks; };
    ESSAI->Lent.SetEnabled(true);
    screen().boxDelay = 2.5;
    screen().answerBoxes = [](const MessageBoxRequest&) { return Answer::No; };
    EXPECT_EQ(MsgBox("Sûr ?", Buttons::YesNo, Icon::Question), Answer::No);
    EXPECT_EQ(ticks, 2);
    ASSERT_EQ(screen().Boxes().size(), 1u);
    EXPECT_EQ(screen().Boxes()[0].box.title, "PAROLIX");
    EXPECT_EQ(screen().Boxes()[0].box.icon, Icon::Question);
}

// While a box is open, no window takes input.
TEST_F(RuntimeTest, MessageBoxBlocksInputToWindows) {
    ESSAI->Show();
    DoEvents();
    ESSAI->log.clear();
    screen().boxDelay = 1;
    screen().Click("Essai.Bouton", 0.5);
    MsgBox("Info", Buttons::Ok, Icon::Information);
    EXPECT_EQ(ESSAI->log, "");
}

// A click on a window that a modal one blocks leaves the modal one active: the keyboard stays with it, and
// Enter presses its focused button.
TEST_F(RuntimeTest, TheKeyboardStaysWithTheModalWindow) {
    ESSAI->Show();
    DoEvents();
    ESSAI->log.clear();
    screen().Click("Essai.Bouton", 0.5);
    screen().PressKey(Key::Enter, 1);
    std::string actif;
    DESSUS->Fermer.Click = [&] {
        actif = screen().ActiveWindow();
        DESSUS->Hide();
    };
    DESSUS->ShowModal();
    EXPECT_EQ(screen().Now(), 1);
    EXPECT_EQ(actif, "Dessus");
    EXPECT_EQ(ESSAI->log, "");
    EXPECT_EQ(screen().ActiveWindow(), "Essai");
}

// A box keeps the keyboard over a window clicked beneath it. A question is answered by its two buttons only,
// Escape leaving it open; Escape answers an OK box.
TEST_F(RuntimeTest, ABoxKeepsTheKeyboardAndAQuestionIgnoresEscape) {
    const struct {
        Buttons boutons;
        std::vector<Key> touches;  // one a second
        Answer attendu;
    } cas[] = {
        {Buttons::YesNo, {Key::Escape, Key::Enter}, Answer::Yes},
        {Buttons::YesNo, {Key::Escape, Key::Right, Key::Space}, Answer::No},
        {Buttons::YesNo, {Key::Tab, Key::Left, Key::Enter}, Answer::Yes},
        {Buttons::Ok, {Key::Escape}, Answer::Ok},
    };
    screen().answerBoxes = [](const MessageBoxRequest&) { return Answer::None; };
    ESSAI->Show();
    DoEvents();
    ESSAI->log.clear();
    for (const auto& c : cas) {
        const double t0 = screen().Now();
        screen().Click("Essai.Bouton", t0 + 0.5);
        for (std::size_t i = 0; i < c.touches.size(); ++i) screen().PressKey(c.touches[i], t0 + 1 + i);
        EXPECT_EQ(MsgBox("Sûr ?", c.boutons, Icon::Question), c.attendu);
        EXPECT_EQ(screen().Now(), t0 + c.touches.size()) << "answered by its last key only";
    }
    EXPECT_EQ(ESSAI->log, "");
}

// A program that would wait with nothing left to happen fails loudly instead of hanging.
TEST_F(RuntimeTest, WaitingForNothingFails) { EXPECT_THROW(DESSUS->ShowModal(), rt::headless::Stall); }

// Control arrays keep the design's indices and pass them to the shared handler.
TEST_F(RuntimeTest, ControlArrayPassesItsIndex) {
    Essai& e = *ESSAI;
    ControlArray<Label> tuiles(e, "Tuile", {0, 2, 3});
    for (int i : tuiles.Indices()) Place(tuiles(i), 1500 + 400 * i, 1200, 300, 300);
    int clicked = -1;
    tuiles.OnClick([&](int i) { clicked = i; });
    e.Show();
    screen().Click("Essai.Tuile(2)");
    DoEvents();
    EXPECT_EQ(clicked, 2);
    EXPECT_EQ(tuiles.Indices(), (std::vector<int>{0, 2, 3}));
}

}  // namespace
