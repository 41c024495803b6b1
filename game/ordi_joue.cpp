// The computer's turn: who plays the round, the computer's word on the board, the round's end.
#include "game/icones.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "game/mieux.h"
#include "game/sablier.h"
#include "services/attente.h"
#include "services/couleurs.h"
#include "services/init.h"
#include "services/son.h"

using couleur::Jaune;

namespace {

// The computer beats the count the player announced first: it says so before it shows its word.
void AnnonceMieux() {
    JoueSon(son::Annonce);
    Attente(1);
    AfficheIcone(JEU->IMA, icone::IndexLeve);
    // Only an earlier time-out can have left it loaded, hidden.
    if (MIEUX.Loaded()) rt::Unload(*MIEUX);
}

// Each letter takes the first tile still showing it, so a repeated letter empties the lower tile first.
void EpelleMotOrdi() {
    const std::string& mot = INIT.MotOrdi;
    for (int k = 1; k <= INIT.MaxOrdi && k <= static_cast<int>(mot.size()); ++k) {
        Attente(1);
        const std::string c(1, mot[k - 1]);
        JoueSon(son::Lettre(c[0]));
        for (int i = 1; i <= 9; ++i) {
            if (JEU->TirageLettre(i).Caption() != c) continue;
            JEU->TirageLettre(i).SetCaption(" ");
            break;
        }
        JEU->RéponseLettre(k).SetCaption(c);
    }
}

void MarqueMotOrdi() {
    Attente(1);
    INIT.ScoreOrdi += INIT.MaxOrdi;
    JoueSon(son::Annonce);
    INIT.Historique += Nombre(INIT.Tour) + (INIT.Tour < 10 ? "   " : "  ") + INIT.MotOrdi + INIT.CrLf;
    JEU->Score(1).SetCaption(Nombre(INIT.ScoreOrdi));
    AfficheIcone(JEU->figure(0), icone::VisageTriste);
    AfficheIcone(JEU->figure(1), icone::VisageRieur);
    // The found words stay yellow through the pause: the design colour shows only with the next text.
    JEU->MESSAGE.SetCaption(INIT.MotsTrouves + "     .... désolé ...");
    JEU->MESSAGE.Refresh();
    JEU->MESSAGE.SetForeColor(INIT.CouleurMessage);
    Attente(3);
}

// With no word the round is neither scored nor counted: the player deals it again.
void MontreMotOrdi(const std::string& prefixe) {
    SablierCache();
    RafraichitLettres();
    JEU->AfficheStatut(Jaune, prefixe + Nombre(INIT.MaxOrdi) + " lettres !");
    AfficheIcone(JEU->IMA, icone::Eclair);
    if (INIT.MaxOrdi == 0) {
        JEU->Début.SetEnabled(true);
        JEU->Horloge.SetEnabled(true);
        return;
    }
    EpelleMotOrdi();
    MarqueMotOrdi();
    JEU->FinDeManche();
}

void TourDuJoueur() {
    JEU->AfficheStatut(Jaune, "Choisissez les Lettres de Votre mots...");
    SablierAffiche();
    JoueSon(son::Epeler);
    Attente(0.5);
    for (int i = 1; i <= 9; ++i) JEU->TirageLettre(i).SetEnabled(true);
}

}  // namespace

// On equal counts the side that announced first plays; a forced turn always falls to the computer.
void OrdiJoue() {
    JEU->Flasheur.SetEnabled(false);
    INIT.OrdiAnnonce = !INIT.OrdiAnnonce;
    const bool joueurAnnonce = INIT.OrdiAnnonce;
    if (joueurAnnonce && INIT.MaxOrdi > INIT.MaxJoueur) {
        AnnonceMieux();
        MontreMotOrdi(" Moi, J'ai mieux : ");
    } else if (!joueurAnnonce && INIT.MaxJoueur <= INIT.MaxOrdi) {
        MontreMotOrdi(" J'ai ");
    } else {
        TourDuJoueur();
    }
}

void RafraichitLettres() {
    JEU->LETTRES.Refresh();
    for (int i = 1; i <= 9; ++i) {
        JEU->TirageLettre(i).Refresh();
        JEU->RéponseLettre(i).Refresh();
    }
}

void JeuForm::FinDeManche() {
    ++INIT.Tour;
    AFFTour.SetCaption(Nombre(INIT.Tour));
    AfficheIcone(IMA, icone::MainSurTouche);
    if (INIT.Tour > 10) FinPartie();
    MESSAGE.SetCaption(" Appuyer sur [Distribution]");
    MESSAGE.Refresh();
    FLASHEUR2.SetEnabled(true);
    Début.SetEnabled(true);
    Horloge.SetEnabled(true);
}
