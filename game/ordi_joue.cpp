// The computer's turn: who plays the round, the computer's word on the board, the round's end.
#include "game/icones.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "game/mieux.h"
#include "game/sablier.h"
#include "services/attente.h"
#include "services/init.h"
#include "services/son.h"
#include "services/couleurs.h"

using couleur::Jaune;

namespace {

void Icone(rt::Control& c, int n) { c.SetPicture(Icones->Icone(n).Picture()); }

// The computer beats the count the player announced first: it says so before it shows its word.
void AnnonceMieux() {
    JoueSon(33);
    Attente(1);
    Icone(JEU->IMA, 12);
    // Only an earlier time-out can have left it loaded, hidden.
    if (MIEUX.Loaded()) rt::Unload(*MIEUX);
}

// Each letter takes the first tile still showing it, so a repeated letter empties the lower tile first.
void EpelleMotOrdi() {
    const std::string& mot = INIT.MotOrdi;
    for (int k = 1; k <= INIT.MaxOrdi && k <= static_cast<int>(mot.size()); ++k) {
        Attente(1);
        const std::string c(1, mot[k - 1]);
        JoueSon(static_cast<std::int16_t>(c[0] - 64));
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
    JoueSon(33);
    INIT.Historique += Nombre(INIT.Tour) + (INIT.Tour < 10 ? "   " : "  ") + INIT.MotOrdi + INIT.CrLf;
    JEU->Score(1).SetCaption(Nombre(INIT.ScoreOrdi));
    Icone(JEU->figure(0), 1);
    Icone(JEU->figure(1), 3);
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
    Icone(JEU->IMA, 8);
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
    JoueSon(31);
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
    Icone(IMA, 5);
    if (INIT.Tour > 10) FinPartie();
    MESSAGE.SetCaption(" Appuyer sur [Distribution]");
    MESSAGE.Refresh();
    FLASHEUR2.SetEnabled(true);
    Début.SetEnabled(true);
    Horloge.SetEnabled(true);
}
