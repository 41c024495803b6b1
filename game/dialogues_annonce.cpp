// The look both claim dialogs share: their window and their font.
#include "game/dialogues_annonce.h"

#include "platform/runtime/design.h"
#include "services/couleurs.h"

rt::Font PoliceDialogue() { return rt::MakeFont("MS Sans Serif", 8.25f, true); }

void FenetreDialogue(rt::FormProps& f, const char* titre, rt::Twips largeur, rt::Twips hauteur, int contexte) {
    f.caption = titre;
    f.clientWidth = largeur;
    f.clientHeight = hauteur;
    f.border = rt::FormBorder::None;
    f.controlBox = false;
    f.backColor = couleur::GrisFonce;
    f.helpContext = contexte;
}
