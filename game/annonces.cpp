// Claims: the claim step, the countdown's tick, the time-out and the computer playing in the player's place.
#include "game/chrono.h"
#include "game/combien.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "game/mieux.h"
#include "game/sablier.h"
#include "services/attente.h"
#include "services/couleurs.h"
#include "services/init.h"
#include "services/son.h"

using couleur::Jaune;
using couleur::Orange;

namespace {

template <class Ref>
void CacheSiAffiche(Ref& dialogue) {
    if (dialogue.Loaded() && dialogue->Visible()) dialogue->Hide();
}

}  // namespace

// Our runtime never disables the game window, so there is nothing to enable again here.
void JeuForm::SaisieNombre() {
    ArretMinuteur();
    INIT.Reponse.clear();
    INIT.NbChoisies = 0;
    AfficheStatut(Jaune, INIT.OrdiAnnonce ? "Avez-vous mieux que " + Nombre(INIT.MaxOrdi) + " lettres ?"
                                          : "Combien avez-vous de lettres ?");
    INIT.MaxJoueur = -1;
    if (INIT.OrdiAnnonce) MIEUX->ShowModal();
    else COMBIEN->ShowModal();
}

void JeuForm::Compteur_Timer() {
    --INIT.Compte;
    if (INIT.Compte < 1) {
        TropTard();
        return;
    }
    if (INIT.Compte == INIT.CompteMax / 2) {
        MESSAGE.SetCaption("DEPECHEZ - VOUS !!!");
        MESSAGE.Refresh();
    }
}

// The dialog hidden here ends its modal display once this tick has been handled.
void TropTard() {
    CacheSiAffiche(COMBIEN);
    CacheSiAffiche(MIEUX);
    SablierCache();
    JEU->AfficheStatut(Orange, "TROP TARD ! Je joue à votre place !");
    JoueSon(son::Annonce);
    Attente(2);
    JoueAPlace();
    RazAnime();
}

// The tiles get back every drawn letter, so the computer finds its whole word on them.
void JoueAPlace() {
    for (int i = 1; i <= 9; ++i) JEU->TirageLettre(i).SetEnabled(false);
    INIT.Reponse = std::string(9, ' ');
    AffReponse();
    AffTirage();
    INIT.MaxJoueur = -1;
    INIT.OrdiAnnonce = true;
    OrdiJoue();
}
