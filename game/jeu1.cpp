// The board's two rows and the game window's title.
#include "game/jeu1.h"
#include "game/jeu.h"
#include "services/init.h"

// Writes as many answer cells as Reponse has characters; the others keep theirs.
void AffReponse() {
    const std::string& r = INIT.Reponse;
    for (std::size_t i = 0; i < r.size() && i < 9; ++i)
        JEU->RéponseLettre(static_cast<int>(i) + 1).SetCaption(std::string(1, r[i]));
}

// Writes the drawn letters on their tiles, only when there are one to nine of them.
void AffTirage() {
    const std::string& t = INIT.Tirage;
    if (t.empty() || t.size() > 9) return;
    for (std::size_t i = 0; i < t.size(); ++i)
        JEU->TirageLettre(static_cast<int>(i) + 1).SetCaption(std::string(1, t[i]));
}

void AffNiveau() { JEU->SetCaption(INIT.TitreJeu + "niveau " + JEU->Niv(INIT.Niveau).Caption()); }
