// End of a game and quitting.
#include "game/jeu.h"
#include "game/jeu1.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"
#include "services/msg1.h"
#include "services/son.h"

namespace {

std::string Verdict() {
    const std::string& nom = JEU->NomJoueur(1).Caption();
    if (INIT.ScoreJoueur > INIT.ScoreOrdi) return " Bravo " + nom + " , vous avez gagné !";
    if (INIT.ScoreJoueur < INIT.ScoreOrdi) return " Désolé " + nom + " , il vous faudra faire des progrès !";
    return " EGALITE, nous avons le même niveau !";
}

}  // namespace

// Returns only for a new game; the score labels keep the old totals until the next round clears them.
void FinPartie() {
    JEU->MESSAGE.SetCaption("*** FIN DE LA PARTIE ***");
    JEU->MESSAGE.Refresh();
    JoueSon(son::FinPartie);
    AffMessage(Verdict(), 48, "FIN ?");
    if (rt::MsgBox(" VOULEZ-VOUS REFAIRE UNE NOUVELLE PARTIE ?", rt::Buttons::YesNo, rt::Icon::Question) ==
        rt::Answer::No)
        rt::End();
    INIT.ScoreOrdi = 0;
    INIT.ScoreJoueur = 0;
    JEU->AFFTour.SetCaption("1");
    INIT.Tour = 1;
}

// Returning at all means No: the closing handler keeps the window and the game as they were.
void JeuForm::QuitteJeu() {
    if (rt::MsgBox("Voulez quitter PAR-OLIX ZEPHANE?", rt::Buttons::YesNo, rt::Icon::Question, "FIN") !=
        rt::Answer::Yes)
        return;
    ArretSon();
    rt::End();
}

void JeuForm::TERMINE_Click() { QuitteJeu(); }
