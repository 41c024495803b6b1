// Qt obeys the runtime: real mouse events reach what the pointer's rule names, fonts are the designs', and the
// focus and the Tab chain are the runtime's, on every window of the game.
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/chargement.h"
#include "app/demarrage.h"
#include "dictionaries/dictionnaire.h"
#include "game/combien.h"
#include "game/jeu.h"
#include "game/mieux.h"
#include "game/reglage_chrono.h"
#include "platform/runtime/hit.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"
#include "services/msg.h"
#include "tests/qt/qt_fixture.h"

namespace {

struct Fenetre {
    const char* nom;
    std::function<rt::Form&()> forme;
};

void PrintTo(const Fenetre& f, std::ostream* out) { *out << f.nom; }

// Every window the player meets; the icon bank is never shown.
const Fenetre Fenetres[] = {
    {"JEU", [] { return std::ref<rt::Form>(*JEU); }},
    {"MIEUX", [] { return std::ref<rt::Form>(*MIEUX); }},
    {"COMBIEN", [] { return std::ref<rt::Form>(*COMBIEN); }},
    {"MSG", [] { return std::ref<rt::Form>(*MSG); }},
    {"Chargement", [] { return std::ref<rt::Form>(*Chargement); }},
    {"Dictionnaire", [] { return std::ref<rt::Form>(*Dictionnaire); }},
    {"RéglageChrono", [] { return std::ref<rt::Form>(*RéglageChrono); }},
};

// Records the presses that reach a native widget past the runtime's filter.
class Presses : public QObject {
public:
    std::set<const QWidget*> recues;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto t = event->type();
        if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick)
            recues.insert(static_cast<QWidget*>(watched));
        return false;
    }
};

class ParityTest : public QtTest, public ::testing::WithParamInterface<Fenetre> {
protected:
    ParityTest() {
        INIT = EtatInit{};
        rt::Runtime::Current().programFolder = PAROLIX_BINARY_DIR;
        EtatDeDepart();
    }

    rt::Form& Montre() {
        rt::Form& f = GetParam().forme();
        f.Show();
        // On screen without serving the loop: the loading screen's activation is the whole loading.
        f.Refresh();
        return f;
    }

    QWidget& Client(const rt::Form& f) {
        for (rt::Control* c : f.Controls())
            if (QWidget* w = c->Model().kind != rt::Kind::Menu && !c->Container() ? screen().WidgetFor(*c) : nullptr)
                return *w->parentWidget();
        throw std::runtime_error("no control shown");
    }

    // The presses and releases the runtime was handed, in order: "down x,y" lines.
    std::vector<std::string> Recu(const rt::Form& f) {
        std::vector<std::string> out;
        while (auto e = screen().NextInput()) {
            using T = rt::InputEvent::Type;
            if (e->type != T::MouseDown && e->type != T::MouseUp) continue;
            std::ostringstream line;
            line << (e->type == T::MouseDown ? "down " : "up ") << (e->form == f.Id() ? "" : "other ") << e->x << ","
                 << e->y;
            out.push_back(line.str());
        }
        return out;
    }

    ShippedFolder folder_;
};

std::string Nom(const rt::Control* c) { return c ? c->Path() : "(fenêtre)"; }

// On a grid of points 5 pixels apart, a real press and release is handed to the runtime at that very point,
// only the native control that the rule names there acts on it, and that control is drawn where it is named.
TEST_P(ParityTest, RealClicksReachWhatTheRuleNames) {
    rt::Form& f = Montre();
    QWidget& client = Client(f);
    QWindow* fenetre = client.window()->windowHandle();
    Presses presses;
    for (rt::Control* c : f.Controls())
        if (QWidget* w = screen().WidgetFor(*c)) w->installEventFilter(&presses);
    std::vector<std::string> ecarts;
    const QPoint origine = client.mapTo(client.window(), QPoint(0, 0));
    for (int y = 2; y < client.height(); y += 5)
        for (int x = 2; x < client.width(); x += 5) {
            presses.recues.clear();
            QTest::mousePress(fenetre, Qt::LeftButton, {}, origine + QPoint(x, y));
            QTest::mouseRelease(fenetre, Qt::LeftButton, {}, origine + QPoint(x, y));
            const rt::Point at{(x + 0.5f) * rt::TwipsPerPixel, (y + 0.5f) * rt::TwipsPerPixel};
            std::ostringstream attendu;
            attendu << at.x << "," << at.y;
            const rt::Control* nomme = rt::ControlAt(f, at);
            QWidget* dessin = nomme ? screen().WidgetFor(*nomme) : nullptr;
            std::set<const QWidget*> natives;
            if (dessin && rt::TakesFocus(nomme->Model().kind)) natives.insert(dessin);
            std::ostringstream ici;
            ici << "(" << x << "," << y << ") " << Nom(nomme) << ": ";
            if (Recu(f) != std::vector<std::string>{"down " + attendu.str(), "up " + attendu.str()})
                ecarts.push_back(ici.str() + "not handed to the runtime at its place");
            if (presses.recues != natives)
                ecarts.push_back(ici.str() + "the native widgets that took the press are not the one the rule names");
            if (dessin && !QRect(dessin->mapTo(&client, QPoint(0, 0)), dessin->size()).contains(x, y))
                ecarts.push_back(ici.str() + "drawn elsewhere");
        }
    EXPECT_TRUE(ecarts.empty()) << ecarts.size() << " points differ, first: " << ecarts.front();
}

QString Famille(const std::string& nom) { return nom == "Times New Roman" ? "Liberation Serif" : "Liberation Sans"; }

// Each control with text is drawn in its design's font, with the free look-alike of its family.
TEST_P(ParityTest, FontsAreTheDesigns) {
    rt::Form& f = Montre();
    for (rt::Control* c : f.Controls()) {
        const rt::Kind k = c->Model().kind;
        QWidget* w = screen().WidgetFor(*c);
        if (!w || k == rt::Kind::PictureBox || k == rt::Kind::Image || k == rt::Kind::Shape || k == rt::Kind::Line)
            continue;
        const rt::Font& police = c->Model().font;
        const QFontInfo dessin(w->font());
        EXPECT_EQ(dessin.family(), Famille(police.name)) << c->Path();
        EXPECT_EQ(dessin.pixelSize(), std::lround(police.size * 96 / 72)) << c->Path();
        EXPECT_EQ(dessin.bold(), police.bold) << c->Path();
        EXPECT_EQ(dessin.italic(), police.italic) << c->Path();
    }
}

// After Show, and after each real Tab key, Qt's focus is the control the runtime gives it; the chain comes
// back round to where it began.
TEST_P(ParityTest, FocusAndTheTabChainAreTheRuntimes) {
    if (std::string(GetParam().nom) == "Chargement") GTEST_SKIP() << "its activation is the whole loading";
    rt::Form& f = Montre();
    rt::DoEvents();
    QWidget& client = Client(f);
    auto qtFocus = [&] { return client.window()->focusWidget(); };
    auto runtimeFocus = [&] { return f.Focused() ? screen().WidgetFor(*f.Focused()) : nullptr; };
    const QWidget* premier = runtimeFocus();
    EXPECT_EQ(qtFocus(), premier) << "after Show";
    std::vector<std::string> chaine;
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(client.window()->windowHandle(), Qt::Key_Tab);
        rt::DoEvents();
        EXPECT_EQ(qtFocus(), runtimeFocus()) << "after Tab " << i + 1;
        chaine.push_back(Nom(f.Focused()));
        if (runtimeFocus() == premier) break;
    }
    EXPECT_EQ(runtimeFocus(), premier) << "the chain does not come back: " << ::testing::PrintToString(chaine);
}

// The button or scroll bar that shows the focus mark, as the runtime has it; null for none.
const rt::Control* Marque(const rt::Form& f) {
    const rt::Control* c = f.Focused();
    return c && c->Live() && rt::ShowsFocusMark(c->Model().kind) ? c : nullptr;
}

// The focus mark is drawn on the control the runtime names, and only there: after Show it shows on it; after each
// real Tab, of the buttons and scroll bars exactly those whose mark came or went change their pixels.
TEST_P(ParityTest, TheFocusMarkIsDrawnWhereTheFocusIs) {
    if (std::string(GetParam().nom) == "Chargement") GTEST_SKIP() << "its activation is the whole loading";
    rt::Form& f = Montre();
    rt::DoEvents();
    auto images = [&] {
        std::map<const rt::Control*, QImage> out;
        for (const rt::Control* c : f.Controls())
            if (QWidget* w = rt::ShowsFocusMark(c->Model().kind) ? screen().WidgetFor(*c) : nullptr)
                out[c] = w->grab().toImage();
        return out;
    };
    const rt::Control* marque = Marque(f);
    auto avant = images();
    if (marque) {
        screen().MarkFocus(nullptr);
        EXPECT_NE(images()[marque], avant[marque]) << "no mark drawn on " << Nom(marque) << " after Show";
        screen().MarkFocus(marque);
    }
    const rt::Control* premier = f.Focused();
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(Client(f).window()->windowHandle(), Qt::Key_Tab);
        rt::DoEvents();
        const rt::Control* suivante = Marque(f);
        auto apres = images();
        for (const auto& [c, image] : apres)
            EXPECT_EQ(image != avant[c], (c == marque) != (c == suivante)) << Nom(c) << " after Tab " << i + 1;
        avant = std::move(apres);
        marque = suivante;
        if (f.Focused() == premier) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Fenetres, ParityTest, ::testing::ValuesIn(Fenetres), [](const auto& info) {
    return std::string(info.param.nom == std::string("RéglageChrono") ? "ReglageChrono" : info.param.nom);
});

}  // namespace

namespace {

class NotepadTest : public QtTest {
protected:
    NotepadTest() { INIT = EtatInit{}; }

private:
    ShippedFolder folder_;
};

// Typing in the middle of the notepad inserts there: the runtime keeps the caret where the player left it.
TEST_F(NotepadTest, TypingInTheMiddleInsertsThere) {
    EtatDeDepart();
    JEU->Show();
    JEU->BLOC.SetEnabled(true);
    JEU->BLOC.SetFocus();
    rt::DoEvents();
    QWidget* bloc = screen().WidgetFor(JEU->BLOC);
    ASSERT_NE(bloc, nullptr);
    for (auto key : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_Left, Qt::Key_Left, Qt::Key_E, Qt::Key_X}) {
        QTest::keyClick(bloc->window()->windowHandle(), key);
        rt::DoEvents();
        rt::DoEvents();
    }
    EXPECT_EQ(JEU->BLOC.Text(), "aexbc");
    EXPECT_EQ(screen().ShownText(JEU->BLOC).toStdString(), "aexbc");
}

}  // namespace
