// The loop's contract on the Qt backend: timers under a modal dialog and a blocking wait, repaint, close, boxes.
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "platform/qt/look.h"
#include "platform/runtime/control.h"
#include "platform/runtime/form.h"
#include "platform/runtime/timer.h"
#include "services/attente.h"
#include "tests/qt/qt_fixture.h"

using namespace rt;

namespace {

class Principale : public Form {
public:
    Principale() : Form("Principale") {
        Design().clientWidth = 3000;
        Design().clientHeight = 2000;
        Premier.Design().caption = "avant";
        Second.Design().caption = "avant";
        Second.Design().top = 600;
        Tic.Tick = [this] { ++tics; };
    }
    void Form_Unload(bool& cancel) override {
        ++closeRequests;
        cancel = true;
    }
    Label Premier{*this, "Premier"};
    Label Second{*this, "Second"};
    Timer Tic{*this, "Tic", 50, true};
    int tics = 0;
    int closeRequests = 0;
};

// Closed by its own timer, as a scripted player would close it.
class Dialogue : public Form {
public:
    Dialogue() : Form("Dialogue") {
        Design().clientWidth = 1500;
        Design().clientHeight = 1000;
        Fin.Tick = [this] { Hide(); };
    }
    Timer Fin{*this, "Fin", 300, true};
};

// Answered by its one button; closed by its own timer if nothing reaches it.
class Modale : public Form {
public:
    Modale() : Form("Modale") {
        Design().clientWidth = 1500;
        Design().clientHeight = 1000;
        Ok.Design().width = 900;
        Ok.Design().height = 375;
        Ok.Click = [this] { Hide(); };
        Garde.Tick = [this] {
            oublie = true;
            Hide();
        };
    }
    CommandButton Ok{*this, "Ok"};
    Timer Garde{*this, "Garde", 3000, true};
    bool oublie = false;
};

// A window with a menu bar.
class AvecMenu : public Form {
public:
    AvecMenu() : Form("AvecMenu") { Fichier.Design().caption = "Fichier"; }
    Menu Fichier{*this, "Fichier"};
    Label Texte{*this, "Texte"};
};

FormRef<Principale> PRINCIPALE;
FormRef<Dialogue> DIALOGUE;
FormRef<Modale> MODALE;
FormRef<AvecMenu> AVEC_MENU;

class QtLoopTest : public QtTest {};

// The main form's timer keeps ticking while a modal dialog runs, and stays still during a blocking wait.
TEST_F(QtLoopTest, TimerTicksUnderModalDialogButNotDuringAttente) {
    PRINCIPALE->Show();
    DoEvents();
    PRINCIPALE->tics = 0;
    DIALOGUE->ShowModal();
    EXPECT_GE(PRINCIPALE->tics, 3);
    EXPECT_FALSE(DIALOGUE->Visible());

    PRINCIPALE->tics = 0;
    Attente(0.3);
    EXPECT_EQ(PRINCIPALE->tics, 0);
    DoEvents();
    EXPECT_EQ(PRINCIPALE->tics, 1) << "late ticks are not made up";
}

// Refresh puts one control on screen at once; another changed control waits for the next yield.
TEST_F(QtLoopTest, RefreshPresentsOneControlAtOnce) {
    PRINCIPALE->Show();
    PRINCIPALE->Premier.SetCaption("un");
    PRINCIPALE->Second.SetCaption("deux");
    PRINCIPALE->Premier.Refresh();
    EXPECT_EQ(screen().ShownText(PRINCIPALE->Premier), "un");
    EXPECT_EQ(screen().ShownText(PRINCIPALE->Second), "avant");
    DoEvents();
    EXPECT_EQ(screen().ShownText(PRINCIPALE->Second), "deux");
}

// The window's close button asks the form; the window stays open until the game says otherwise.
TEST_F(QtLoopTest, CloseButtonGoesToTheUnloadHandler) {
    PRINCIPALE->Show();
    DoEvents();
    QWidget* window = screen().WidgetFor(PRINCIPALE->Premier)->window();
    EXPECT_FALSE(window->close());
    DoEvents();
    EXPECT_EQ(PRINCIPALE->closeRequests, 1);
    EXPECT_TRUE(window->isVisible());
}

// The window under a modal one, activated by the window system as a click on it would, hands the activation
// back at once: Return then still presses the modal window's focused button.
TEST_F(QtLoopTest, ABlockedWindowHandsTheActivationBack) {
    PRINCIPALE->Show();
    DoEvents();
    QWidget* principale = screen().WidgetFor(PRINCIPALE->Premier)->window();
    QWidget* actif = nullptr;
    QTimer::singleShot(100, [&] {
        principale->activateWindow();
        QCoreApplication::processEvents();
        actif = QApplication::activeWindow();
        QWidget* clavier = QApplication::focusWidget();
        QTest::keyClick(clavier ? clavier : principale, Qt::Key_Return);
    });
    MODALE->ShowModal();
    EXPECT_EQ(actif, screen().WidgetFor(MODALE->Ok)->window());
    EXPECT_FALSE(MODALE->oublie) << "Return never reached the modal window";
}

QMessageBox* OpenBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    return nullptr;
}

// The player's answer, clicked in Qt's own box, comes back through MsgBox; CR LF breaks become plain ones.
TEST_F(QtLoopTest, MessageBoxAnswerComesBackThroughMsgBox) {
    struct Case {
        Buttons buttons;
        const char* click;
        Answer expected;
    };
    for (const Case& c : {Case{Buttons::YesNo, "Oui", Answer::Yes}, Case{Buttons::YesNo, "Non", Answer::No},
                          Case{Buttons::Ok, "OK", Answer::Ok}}) {
        QString seen;
        QTimer::singleShot(100, [&] {
            QMessageBox* box = OpenBox();
            ASSERT_NE(box, nullptr);
            seen = box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == c.click) b->click();
        });
        EXPECT_EQ(MsgBox("Quitter ?\r\nVraiment", c.buttons, Icon::Question, "FIN"), c.expected) << c.click;
        EXPECT_EQ(seen, "Quitter ?\nVraiment");
    }
}

// A question is answered by its two buttons only: Escape and the window manager's close request leave it open,
// and the arrows and Tab go from one button to the other. Escape answers an OK box.
TEST_F(QtLoopTest, AQuestionIsAnsweredByItsButtonsOnly) {
    struct Case {
        Buttons buttons;
        std::vector<Qt::Key> keys;
        Answer expected;
    };
    const Case cases[] = {
        {Buttons::YesNo, {Qt::Key_Escape, Qt::Key_Return}, Answer::Yes},
        {Buttons::YesNo, {Qt::Key_Escape, Qt::Key_Right, Qt::Key_Return}, Answer::No},
        {Buttons::YesNo, {Qt::Key_Down, Qt::Key_Space}, Answer::No},
        {Buttons::YesNo, {Qt::Key_Tab, Qt::Key_Up, Qt::Key_Return}, Answer::Yes},
        {Buttons::Ok, {Qt::Key_Escape}, Answer::Ok},
    };
    for (const Case& c : cases) {
        bool stayed = true;
        QTimer::singleShot(100, [&] {
            QMessageBox* box = OpenBox();
            ASSERT_NE(box, nullptr);
            if (c.buttons == Buttons::YesNo) stayed = !box->close() && box->isVisible();
            for (Qt::Key key : c.keys) {
                QWidget* focus = box->focusWidget();
                QTest::keyClick(focus ? focus : box, key);
                stayed = stayed && (key == c.keys.back() || box->isVisible());
            }
        });
        EXPECT_EQ(MsgBox("Sûr ?", c.buttons, Icon::Question, "FIN"), c.expected);
        EXPECT_TRUE(stayed) << "answered before its last key";
    }
}

// A key as X sends it, pressed then released at a moment of the window system's clock (milliseconds).
void SendKey(QWidget& receiver, Qt::Key key, ulong moment) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(type, key, Qt::NoModifier);
        e.setTimestamp(moment);
        QApplication::sendEvent(&receiver, &e);
    }
}

// The repeats of keys held down, as X sends them: each a release and a press of one moment, which Qt marks
// auto-repeated, or not when it has not seen the press yet as it takes the release.
void SendRepeats(QWidget& receiver, std::initializer_list<Qt::Key> keys, ulong moment) {
    for (Qt::Key key : keys)
        for (bool marked : {true, false}) {
            moment += 40;
            for (QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress}) {
                QKeyEvent e(type, key, Qt::NoModifier, QString(), marked);
                e.setTimestamp(moment);
                QApplication::sendEvent(&receiver, &e);
            }
        }
}

// A key held down answers no box and presses no focused button of a window by its repeats; a fresh press does.
TEST_F(QtLoopTest, RepeatsOfAKeyHeldDownAnswerNothing) {
    for (const auto& [buttons, expected] :
         {std::pair{Buttons::YesNo, Answer::Yes}, std::pair{Buttons::Ok, Answer::Ok}}) {
        bool stayed = false;
        QTimer::singleShot(100, [&] {
            QMessageBox* box = OpenBox();
            ASSERT_NE(box, nullptr);
            QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
            SendRepeats(*focus, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}, 1000);
            QCoreApplication::processEvents();
            stayed = box->isVisible();
            if (stayed) SendKey(*focus, Qt::Key_Return, 2000);
        });
        EXPECT_EQ(MsgBox("Effacer ?", buttons, Icon::Question, "MOT"), expected);
        EXPECT_TRUE(stayed) << "answered by a repeat";
    }
    MODALE->Show();
    DoEvents();
    QWidget& ok = *screen().WidgetFor(MODALE->Ok);
    SendRepeats(ok, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}, 3000);
    DoEvents();
    EXPECT_TRUE(MODALE->Visible()) << "its button pressed by a repeat";
    SendKey(ok, Qt::Key_Return, 4000);
    DoEvents();
    EXPECT_FALSE(MODALE->Visible());
}

// A window lies where the runtime places its outer rectangle and is as large as the runtime measures it, menu bar
// and window manager's frame (none offscreen) included.
TEST_F(QtLoopTest, WindowShowsTheOuterRectangleTheRuntimeMeasures) {
    AvecMenu& f = *AVEC_MENU;
    f.SetLeft(1500);
    f.SetTop(900);
    f.SetWidth(3000);
    f.SetHeight(2000);
    f.Show();
    DoEvents();
    const QWidget& fenetre = *screen().WidgetFor(f.Texte)->window();
    EXPECT_EQ(fenetre.frameGeometry(), QRect(100, 60, qt::Px(f.Width()), qt::Px(f.Height())));
    EXPECT_GT(f.Height() - f.Model().clientHeight, 0) << "the menu bar";
}

}  // namespace
