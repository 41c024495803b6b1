// Resident memory over fifty whole games on the Qt backend, played with real mouse clicks at the controls' places.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/demarrage.h"
#include "game/combien.h"
#include "game/jeu.h"
#include "game/mieux.h"
#include "game/reglage_chrono.h"
#include "platform/qt/qt_backend.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"
#include "services/msg.h"
#include "tests/qt/qt_fixture.h"

namespace {

constexpr int Parties = 50;
// A game takes about eight minutes of the game's own time, mostly its blocking waits and the reflection
// chrono: fifty would take seven hours. At eighty times the pace they take five minutes, through the same
// windows, boxes, sounds and help.
constexpr double Acceleration = 80;
constexpr int DureeChronoCourte = 10;

double MegaOctetsResidents() {
    std::ifstream status("/proc/self/status");
    for (std::string ligne; std::getline(status, ligne);)
        if (ligne.starts_with("VmRSS:")) return std::stod(ligne.substr(6)) / 1024;
    return 0;
}

// The Qt backend with its clock running faster: waits, timers and the chrono all keep their proportions.
class HorlogeRapide final : public rt::Backend {
public:
    explicit HorlogeRapide(rt::qt::QtBackend& ecran) : ecran_(ecran) {}

    double Now() override { return ecran_.Now() * Acceleration; }
    void WaitUntil(double deadline) override { ecran_.WaitUntil(deadline / Acceleration); }
    void SleepUntil(double t) override { ecran_.SleepUntil(t / Acceleration); }

    std::optional<rt::InputEvent> NextInput() override { return ecran_.NextInput(); }
    void Yielded() override { ecran_.Yielded(); }
    void CreateWindow(rt::Form& form) override { ecran_.CreateWindow(form); }
    void DestroyWindow(rt::Form& form) override { ecran_.DestroyWindow(form); }
    void ShowWindow(rt::Form& form, bool modal, const rt::Form* owner) override {
        ecran_.ShowWindow(form, modal, owner);
    }
    void HideWindow(rt::Form& form) override { ecran_.HideWindow(form); }
    void PresentForm(rt::Form& form) override { ecran_.PresentForm(form); }
    void PresentControl(rt::Control& control) override { ecran_.PresentControl(control); }
    void Flush() override { ecran_.Flush(); }
    void SetFocus(rt::Control& control) override { ecran_.SetFocus(control); }
    void KeepActive(const rt::Form* form, int box) override { ecran_.KeepActive(form, box); }
    void MarkFocus(const rt::Control* control) override { ecran_.MarkFocus(control); }
    rt::Size MeasureText(const rt::Font& font, const std::string& text, rt::Twips wrap) override {
        return ecran_.MeasureText(font, text, wrap);
    }
    rt::Size ScreenSize() override { return ecran_.ScreenSize(); }
    rt::Margins WindowFrame(const rt::Form& form) override { return ecran_.WindowFrame(form); }
    std::optional<int> DesktopCharHeight() override { return ecran_.DesktopCharHeight(); }
    void OpenMessageBox(const rt::MessageBoxRequest& box) override { ecran_.OpenMessageBox(box); }
    void PlaySound(int number, rt::SoundBytes wave) override { ecran_.PlaySound(number, std::move(wave)); }
    void StopSound() override { ecran_.StopSound(); }
    void OpenUrl(const std::string& url) override { ecran_.OpenUrl(url); }
    void OpenHelp(const rt::HelpRequest& request) override { ecran_.OpenHelp(request); }

private:
    rt::qt::QtBackend& ecran_;
};

// A press and a release where a player's pointer would be, handed to the window as the system would.
void CliqueDans(QWidget& w, QPoint point) {
    QWidget* fenetre = w.window();
    QTest::mouseClick(fenetre->windowHandle(), Qt::LeftButton, {}, w.mapTo(fenetre, point));
}

QString SansEsperluette(QString texte) { return texte.remove('&'); }

// The player: looks at what the game shows, clicks as fast as a hurried player would.
class Joueur {
public:
    explicit Joueur(rt::qt::QtBackend& ecran) : ecran_(ecran) {}

    void Agit() {
        if (QMessageBox* boite = BoiteOuverte()) return Repond(*boite);
        if (Vu(MSG)) return Clique(MSG->LuMessage);
        if (Vu(RéglageChrono)) return RegleChrono();
        if (Vu(COMBIEN)) return Annonce();
        if (Vu(MIEUX)) return Clique(MIEUX->CdeNON);
        if (!Vu(JEU)) return;
        if (memoire_.empty()) memoire_[0] = MegaOctetsResidents();
        if (INIT.DureeChrono != DureeChronoCourte) return OuvreReglage();
        if (Actif(JEU->TirageLettre(1))) return Epelle();
        if (Actif(JEU->Consonne)) return Clique(++lettres_ % 2 ? JEU->Consonne : JEU->Voyelle);
        if (Actif(JEU->Début)) Distribue();
    }

    // Resident memory in MB at the game window (0) and after games 1, 10 and the last.
    const std::map<int, double>& Memoire() const { return memoire_; }

private:
    template <class F>
    static bool Vu(rt::FormRef<F>& forme) {
        return forme.Loaded() && forme->Visible();
    }
    static bool Actif(const rt::Control& c) { return c.Enabled() && c.Visible(); }

    QWidget* Fenetre(const rt::Control& c) { return ecran_.WidgetFor(c) ? ecran_.WidgetFor(c)->window() : nullptr; }

    // The control's centre in the pixels of its window: its place in twips through its containers, below
    // the menu bar.
    void Clique(const rt::Control& c) {
        QWidget* fenetre = Fenetre(c);
        if (!fenetre) return;
        rt::Twips x = c.Width() / 2, y = c.Height() / 2;
        for (const rt::Control* k = &c; k; k = k->Container()) x += k->Left(), y += k->Top();
        const QMenuBar* barre = fenetre->findChild<QMenuBar*>();
        const int haut = barre && barre->isVisibleTo(fenetre) ? barre->geometry().bottom() + 1 : 0;
        CliqueDans(*fenetre, QPoint(static_cast<int>(x / 15), haut + static_cast<int>(y / 15)));
    }

    // "rien" and the highest count in turn: the computer plays, or the player spells nine letters that the
    // database seldom knows and the arbiter's Non refuses.
    void Annonce() {
        int compte = 0;
        if (++annonces_ % 2)
            for (int i = 2; i <= 9; ++i)
                if (COMBIEN->ReponseNombre(i).Enabled()) compte = i;
        Clique(COMBIEN->ReponseNombre(compte));
    }

    void Epelle() {
        for (int i = 1; i <= 9; ++i)
            if (JEU->TirageLettre(i).Caption() != " ") return Clique(JEU->TirageLettre(i));
    }

    // Each game opens the help at the game window's topic before its first deal: F1 in the game window,
    // once the window manager's part, making it the active window, is done.
    void Distribue() {
        QWidget* jeu = Fenetre(JEU->Début);
        if (aides_ > parties_) return Clique(JEU->Début);
        if (QApplication::activeWindow() != jeu) return jeu->activateWindow();
        ++aides_;
        QTest::keyClick(jeu->windowHandle(), Qt::Key_F1);
    }

    // Oui to a new game until the last; OK to anything else, or Non, which keeps the game going.
    void Repond(QMessageBox& boite) {
        if (&boite == repondue_) return;
        repondue_ = &boite;
        const bool fin = boite.text().contains("NOUVELLE PARTIE");
        if (fin) FinDePartie();
        QAbstractButton* choix = fin ? Bouton(boite, parties_ < Parties ? "Oui" : "Non") : Bouton(boite, "OK");
        if (!choix) choix = Bouton(boite, "Non");
        if (choix) CliqueDans(*choix, choix->rect().center());
    }

    static QAbstractButton* Bouton(const QMessageBox& boite, const QString& texte) {
        for (QAbstractButton* b : boite.buttons())
            if (b->text() == texte) return b;
        return nullptr;
    }

    void FinDePartie() {
        ++parties_;
        const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut_;
        std::printf("game %d over after %.0f s, %d points to %d\n", parties_, duree.count(), INIT.ScoreOrdi,
                    INIT.ScoreJoueur);
        if (parties_ == 1 || parties_ == 10 || parties_ == Parties) memoire_[parties_] = MegaOctetsResidents();
    }

    // Jeu > Chronomètre: the menu's title on the bar, then the entry in the menu it opens.
    void OuvreReglage() {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* a : menu->actions())
                if (SansEsperluette(a->text()) == SansEsperluette(QString::fromStdString(JEU->Chrono.Caption())))
                    return CliqueDans(*menu, menu->actionGeometry(a).center());
            return;
        }
        QMenuBar* barre = Fenetre(JEU->Consonne)->findChild<QMenuBar*>();
        for (QAction* a : barre->actions())
            if (SansEsperluette(a->text()) == SansEsperluette(QString::fromStdString(JEU->Menu.Caption())))
                return CliqueDans(*barre, barre->actionGeometry(a).center());
    }

    // The scroll bar's left arrow down to the shortest time, then OK.
    void RegleChrono() {
        RéglageChronoForm& r = *RéglageChrono;
        if (r.Régleur.Value() == DureeChronoCourte) return Clique(r.OKréglage);
        const rt::Twips h = r.Régleur.Height();
        QWidget* barre = ecran_.WidgetFor(r.Régleur);
        if (barre) CliqueDans(*barre, QPoint(h / 2 / 15, h / 2 / 15));
    }

    static QMessageBox* BoiteOuverte() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* boite = qobject_cast<QMessageBox*>(w); boite && boite->isVisible()) return boite;
        return nullptr;
    }

    rt::qt::QtBackend& ecran_;
    QPointer<QMessageBox> repondue_;
    int lettres_ = 0;
    int annonces_ = 0;
    int aides_ = 0;
    int parties_ = 0;
    std::map<int, double> memoire_;
    std::chrono::steady_clock::time_point debut_ = std::chrono::steady_clock::now();
};

// Fifty games from the start-up to the last "Non": memory after game 50 within 2 MB of after game 10.
TEST(MemoireQt, FiftyGamesGrowNothingPastTheFirst) {
    ShippedFolder dossier;
    INIT = EtatInit{};
    auto qt = std::make_unique<rt::qt::QtBackend>();
    rt::qt::QtBackend& ecran = *qt;
    rt::Runtime runtime(std::make_unique<HorlogeRapide>(ecran));
    runtime.programFolder = PAROLIX_BINARY_DIR;
    Joueur joueur(ecran);
    QTimer regard;
    QObject::connect(&regard, &QTimer::timeout, [&joueur] { joueur.Agit(); });
    regard.start(5);
    EXPECT_THROW(Main(), rt::ProgramEnd);
    regard.stop();
    const auto& memoire = joueur.Memoire();
    ASSERT_EQ(memoire.size(), 4u) << "not every game was played to its end";
    std::printf(
        "resident memory: %.1f MB at the game window, %.1f after game 1, %.1f after game 10, %.1f after "
        "game %d\n",
        memoire.at(0), memoire.at(1), memoire.at(10), memoire.at(Parties), Parties);
    EXPECT_LE(memoire.at(Parties) - memoire.at(10), 2.0);
    EXPECT_NE(ecran.Help(), nullptr) << "F1 opened no help";
}

}  // namespace
