// The player's word: spelled on the tiles, taken back, scored and judged.
#include "game/icones.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "game/sablier.h"
#include "platform/runtime/runtime.h"
#include "services/attente.h"
#include "services/couleurs.h"
#include "services/init.h"
#include "services/msg1.h"
#include "services/son.h"

using couleur::Orange;
using couleur::Rouge;
using couleur::Noir;

namespace {

void Progression(int placees) {
    JEU->MESSAGE.SetCaption(" -> " + Nombre(placees) + " Lettres sur " + Nombre(INIT.MaxJoueur));
    JEU->MESSAGE.Refresh();
}

// The letter goes back to the blank tile clicked, which need not be the one it came from.
void RendLettre(int Index) {
    Progression(INIT.NbChoisies);
    INIT.Reponse.pop_back();
    const std::string lettre = JEU->RéponseLettre(INIT.NbChoisies).Caption();
    JEU->TirageLettre(Index).SetCaption(lettre);
    INIT.LettresDispo[Index - 1] = lettre[0];
    JEU->RéponseLettre(INIT.NbChoisies).SetCaption(" ");
    --INIT.NbChoisies;
}

// True when the word now has the claimed length.
bool PoseLettre(int Index, char c) {
    ++INIT.NbChoisies;
    Progression(INIT.NbChoisies);
    INIT.Reponse += c;
    JEU->RéponseLettre(INIT.NbChoisies).SetCaption(std::string(1, c));
    JEU->TirageLettre(Index).SetCaption(" ");
    INIT.LettresDispo[Index - 1] = ' ';
    return INIT.NbChoisies == INIT.MaxJoueur;
}

}  // namespace

void JeuForm::TirageLettre_Click(int Index) {
    const char c = INIT.LettresDispo[Index - 1];
    JoueSon(son::Lettre(c));
    // Served during the sound: the time-out may have ended the turn, or another click taken this very tile.
    if (!Compteur.Enabled() || INIT.LettresDispo[Index - 1] != c) return;
    if (c == ' ') RendLettre(Index);
    else if (PoseLettre(Index, c)) FinDuMot();
}

void JeuForm::TirageLettre_MouseMove(int Index) { TirageLettre(Index).SetForeColor(Rouge); }

void JeuForm::LETTRES_MouseMove() {
    for (int i = 1; i <= 9; ++i) TirageLettre(i).SetForeColor(Noir);
}

void JeuForm::Felicite() {
    const int k = static_cast<int>(rt::Rnd().Next() * 29);
    Attente(0.5);
    JoueSon(son::FinPartie);
    AffMessage(INIT.Compliments[k], 80, "EXTRA");
    Refresh();
}

void JeuForm::FinDuMot() {
    SablierCache();
    for (int i = 1; i <= 9; ++i) TirageLettre(i).SetEnabled(false);
    JoueSon(son::MotComplet);
    Attente(1);
    INIT.ScoreJoueur += INIT.MaxJoueur;
    Score(2).SetCaption(Nombre(INIT.ScoreJoueur));
    INIT.Historique += Nombre(INIT.Tour) + std::string(INIT.Tour < 10 ? 21 : 20, ' ') + INIT.Reponse + INIT.CrLf;
    AfficheIcone(figure(0), icone::VisageRieur);
    AfficheIcone(figure(1), icone::VisageTriste);
    LitigeMot(INIT.Reponse);
    // Refused: the computer has already played and closed the round in the player's place.
    if (INIT.MaxJoueur == -1) {
        RazAnime();
        return;
    }
    if (INIT.MaxJoueur > 6) Felicite();
    // Shown at once, or the blocking pause would keep the computer's words off the screen.
    AfficheStatut(Orange, INIT.MotsTrouves);
    Attente(3);
    MESSAGE.SetForeColor(INIT.CouleurMessage);
    FinDeManche();
    RazAnime();
}
