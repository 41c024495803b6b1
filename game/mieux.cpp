// The "better than mine?" dialog: its design, its opening and its two answers.
#include "game/mieux.h"

#include "game/combien.h"
#include "game/dialogues_annonce.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "game/sablier.h"
#include "platform/runtime/design.h"
#include "services/attente.h"
#include "services/couleurs.h"
#include "services/init.h"

using couleur::Jaune;
using couleur::Gris;
using couleur::Blanc;

namespace {

void Bouton(rt::Control& c, rt::Twips left, rt::Twips width, const char* texte) {
    rt::Place(c, left, 960, width, 495);
    c.Design().caption = texte;
}

}  // namespace

MieuxForm::MieuxForm() : rt::Form("MIEUX", PoliceDialogue()) {
    FenetreDialogue(Design(), "Veuillez répondre :", 4605, 1845, 230);

    rt::Place(Etiquette1, 735, 240, 3135, 435);
    rt::LabelLook(Etiquette1, Jaune, rt::MakeFont("Microsoft Sans Serif", 18, true, true), rt::Alignment::Center);
    Etiquette1.Design().caption = "Veuillez répondre";
    Etiquette1.Design().autoSize = true;
    Bouton(CdeOUI, 585, 1575, "OUI");
    Bouton(CdeNON, 2640, 1455, "NON");
    rt::Place(Forme1, 30, 30, 4500, 1750);
    Forme1.Design().transparent = true;
    rt::LineLook(Ligne1, 0, 15, 4560, 15, Gris, 3);
    rt::LineLook(Ligne2, 20, 1800, 20, -75, Gris, 3);
    rt::LineLook(Ligne3, 4560, 1800, 0, 1800, Blanc, 2);
    rt::LineLook(Ligne4, 4560, 0, 4560, 1800, Blanc, 2);

    CdeOUI.Click = [this] { CdeOUI_Click(); };
    CdeNON.Click = [this] { CdeNON_Click(); };
}

void MieuxForm::Form_Activate() {
    PlaceDialogue(*this);
    JEU->Flasheur.SetEnabled(false);
    SablierAffiche();
}

void MieuxForm::CdeOUI_Click() {
    JEU->AfficheStatut(Jaune, "BRAVO, combien avez-vous de lettre ?");
    rt::Unload(*this);
    COMBIEN->ShowModal();
}

void MieuxForm::CdeNON_Click() {
    // Answered: no tick may reach the time-out while the claim is being resolved.
    JEU->Compteur.SetEnabled(false);
    rt::Unload(*this);
    INIT.MaxJoueur = 0;
    OrdiJoue();
}
