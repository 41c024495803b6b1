// Round start: "Distribution" resets the board and opens the draw.
#include "game/chrono.h"
#include "game/icones.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "services/couleurs.h"
#include "services/init.h"
#include "services/son.h"

using couleur::Orange;

namespace {

// The log starts afresh with each game, under the two players' names.
void NouvellePartie(JeuForm& jeu) {
    jeu.Score(1).SetCaption("0");
    jeu.Score(2).SetCaption("0");
    INIT.Historique = "     ORDI              " + jeu.NomJoueur(1).Caption() + INIT.CrLf + INIT.CrLf;
}

// Both rows end blank: the word count and "MOTS DICO" are overwritten before the board is drawn again.
void VidePlateau(JeuForm& jeu) {
    INIT.NbConsonnes = 0;
    INIT.NbVoyelles = 0;
    INIT.Reponse = std::string(9, ' ');
    AffReponse();
    INIT.Reponse = Nombre(INIT.TotalMots);
    AffReponse();
    INIT.Tirage = "MOTS DICO";
    AffTirage();
    INIT.Tirage.clear();
    jeu.Début.SetEnabled(false);
    jeu.Horloge.SetEnabled(false);
    for (int i : {0, 1}) AfficheIcone(jeu.figure(i), icone::VisageSouriant);
    INIT.Tirage = std::string(9, ' ');
    AffTirage();
    INIT.Tirage.clear();
}

void OuvreTirage(JeuForm& jeu) {
    jeu.AfficheStatut(INIT.CouleurMessage, "Mélange des lettres, patienter ...");
    jeu.Consonne.SetEnabled(true);
    jeu.Voyelle.SetEnabled(true);
    jeu.MESSAGE.SetForeColor(Orange);
    AfficheIcone(jeu.IMA, icone::Touches);
    jeu.MESSAGE.SetCaption("Appuyer : [CONSONNE]  ou  [VOYELLE]");
    jeu.MESSAGE.Refresh();
    jeu.ChronoTirage.SetEnabled(true);
    INIT.Compte = 0;
}

}  // namespace

void JeuForm::Début_Click() { Distribue(); }

void JeuForm::Distribue() {
    JoueSon(son::Distribution);
    if (INIT.Tour == 1) NouvellePartie(*this);
    // The caption may be blank in the middle of a blink: it stays shown for the whole round.
    Début.SetCaption("Distribution");
    FLASHEUR2.SetEnabled(false);
    InitAiguille();
    VidePlateau(*this);
    OuvreTirage(*this);
    INIT.Reponse = std::string(9, ' ');
    AffReponse();
}
