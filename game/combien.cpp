// The "how many letters?" dialog: its design, its opening and its count buttons.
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

CombienForm::CombienForm() : rt::Form("COMBIEN", PoliceDialogue()) {
    FenetreDialogue(Design(), "COMBIEN DE LETTRES ?", 6405, 2250, 250);

    rt::Place(Etiquette1, 225, 360, 6045, 540);
    rt::LabelLook(Etiquette1, Jaune, rt::MakeFont("Times New Roman", 24, true, true), rt::Alignment::Center);
    Etiquette1.Design().caption = "Combien de lettres avez-vous ?";
    Etiquette1.Design().autoSize = true;
    rt::Place(ReponseNombre(0), 360, 1200, 855, 375);
    ReponseNombre(0).Design().caption = "rien";
    const rt::Twips gauches[] = {1305, 1920, 2520, 3120, 3720, 4320, 4920, 5520};
    for (int i = 2; i <= 9; ++i) {
        rt::Place(ReponseNombre(i), gauches[i - 2], 1185, 495, 375);
        ReponseNombre(i).Design().caption = std::to_string(i);
    }
    rt::LineLook(Ligne1, 15, 0, 0, 2205, Gris, 2);
    rt::LineLook(Ligne2, 6585, 20, -15, 20, Gris, 2);
    rt::LineLook(Ligne3, 6630, 2220, 30, 2220, Blanc, 2);
    rt::LineLook(Ligne4, 6390, 0, 6390, 2205, Blanc, 2);

    ReponseNombre.OnClick([this](int i) { ReponseNombre_Click(i); });
}

// The counts the player may still claim: above the computer's when it announced first.
void CombienForm::Form_Activate() {
    for (int i = 2; i <= 9; ++i) ReponseNombre(i).SetEnabled(!INIT.OrdiAnnonce || i > INIT.MaxOrdi);
    PlaceDialogue(*this);
    JEU->Flasheur.SetEnabled(false);
    SablierAffiche();
}

void CombienForm::ReponseNombre_Click(int Index) {
    // Answered: no tick may reach the time-out while the claim is being resolved.
    JEU->Compteur.SetEnabled(false);
    JEU->MESSAGE.SetForeColor(Jaune);
    JEU->MESSAGE.SetCaption(Nombre(Index) + " Lettres");
    Hide();
    INIT.MaxJoueur = static_cast<std::int16_t>(Index);
    OrdiJoue();
}
