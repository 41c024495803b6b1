// The reflection-time dialog's design and handlers.
#include "game/reglage_chrono.h"

#include <string>

#include "game/aiguille.h"
#include "game/jeu.h"
#include "platform/runtime/design.h"
#include "services/attente.h"
#include "services/couleurs.h"
#include "services/init.h"

using rt::MakeFont;

using couleur::Rouge;
using couleur::Jaune;
using couleur::Blanc;
using couleur::Noir;

namespace {
constexpr float CentreX = 960;
constexpr float CentreY = 1340;

void Bouton(rt::Control& bouton, float left, const char* texte) {
    rt::Place(bouton, left, 3480, 855, 375);
    bouton.Design().caption = texte;
}

}  // namespace

RéglageChronoForm::RéglageChronoForm() : rt::Form("RéglageChrono", MakeFont("MS Sans Serif", 8.25f, true)) {
    rt::FormProps& f = Design();
    f.caption = "Temps de réflexion ";
    f.clientWidth = 2910;
    f.clientHeight = 3990;
    f.border = rt::FormBorder::FixedSingle;
    f.controlBox = false;
    f.backColor = 0x404040;
    f.helpContext = 290;
    f.icon = "reglage";
    DessineHorloge();
    DessineReglage();
    DessineCadre();
    Régleur.Change = [this] { Régleur_Change(); };
    OKréglage.Click = [this] { OKréglage_Click(); };
    AnnuleRéglage.Click = [this] { AnnuleRéglage_Click(); };
    AffRéglage.Click = [this] { AffRéglage_Click(); };
}

void RéglageChronoForm::DessineHorloge() {
    rt::Place(Horloge, 480, 120, 1950, 2175);
    Horloge.Design().picture = "horloge";
    Horloge.Design().backColor = 0xC0C0C0;
    rt::LineLook(Aiguille, CentreX, CentreY, CentreX, 840, Rouge, 2);
}

void RéglageChronoForm::DessineReglage() {
    rt::Place(Régleur, 480, 2520, 1935, 255);
    rt::Props& r = Régleur.Design();
    r.min = 10;
    r.max = 60;
    r.value = 30;
    r.smallChange = 1;
    r.largeChange = 1;
    rt::Place(AffRéglage, 480, 3000, 1935, 375);
    rt::LabelLook(AffRéglage, Jaune, MakeFont("MS Sans Serif", 12, true), rt::Alignment::Center);
    AffRéglage.Design().caption = "30 '";
    AffRéglage.Design().border = rt::Border::FixedSingle;
    Bouton(OKréglage, 480, "OK");
    Bouton(AnnuleRéglage, 1560, "Annule");
}

void RéglageChronoForm::DessineCadre() {
    rt::LineLook(Ligne1, 0, 0, 4485, 0, Noir);
    rt::LineLook(Ligne2, 0, 3960, 2880, 3960, Blanc);
    rt::LineLook(Ligne3, 0, 15, 0, 3960, Noir);
    rt::LineLook(Ligne4, 2880, 0, 2880, 3960, Blanc);
}

// Runs again each time the dialog comes back to the front, so it always shows the stored time.
void RéglageChronoForm::Form_Activate() {
    CentreFeuille(*this);
    Régleur.SetValue(INIT.DureeChrono);
}

void RéglageChronoForm::Régleur_Change() { AffRéglage.SetCaption(Nombre(Régleur.Value()) + " '"); }

void RéglageChronoForm::OKréglage_Click() {
    INIT.DureeChrono = static_cast<std::int16_t>(Régleur.Value());
    JEU->AffMax.SetCaption(std::to_string(INIT.DureeChrono) + "'");
    Aiguille.SetX1(CentreX);
    Aiguille.SetY1(CentreY);
    // No yield in the sweep: each position is painted straight away, so the hand visibly runs round.
    for (int s = 0; s <= INIT.DureeChrono; ++s) {
        PlaceAiguille(Aiguille, s);
        Aiguille.Refresh();
    }
    rt::Unload(*this);
}

void RéglageChronoForm::AnnuleRéglage_Click() { rt::Unload(*this); }

void RéglageChronoForm::AffRéglage_Click() { rt::Unload(*this); }
