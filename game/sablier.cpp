// The hourglass countdown: shown with its letters while the player owes an answer.
#include "game/sablier.h"

#include "game/jeu.h"
#include "game/jeu1.h"
#include "services/init.h"

namespace {

void LettresAnimees(bool visibles) {
    for (int i = 1; i <= 9; ++i) JEU->AnimeLettre(i).SetVisible(visibles);
}

}  // namespace

void SablierAffiche() {
    INIT.Compte = INIT.CompteMax;
    LettresAnimees(true);
    // A restart owes the player a whole first tick, not what was left of the running one.
    JEU->Compteur.SetEnabled(false);
    JEU->Compteur.SetEnabled(true);
}

void SablierCache() {
    LettresAnimees(false);
    ArretAnime();
    JEU->Compteur.SetEnabled(false);
}
