// The reflection chrono: the stopwatch's hand and seconds, and the end of the reflection.
#include "game/chrono.h"

#include "game/aiguille.h"
#include "game/icones.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "platform/runtime/runtime.h"
#include "services/attente.h"
#include "services/init.h"
#include "services/son.h"

namespace {

void MontreAiguille(JeuForm& jeu, int secondes) {
    PlaceAiguille(jeu.Aiguille, secondes);
    jeu.Aiguille.Refresh();
}

void TempsEcoule(JeuForm& jeu) {
    jeu.BLOC.SetEnabled(false);
    jeu.DBPush1.SetEnabled(false);
    jeu.DBPush2.SetEnabled(false);
    JoueSon(son::TempsEcoule);
    Attente(0.5);
    for (int cote : {0, 1}) AfficheIcone(jeu.figure(cote), icone::VisageSouriant);
    AfficheIcone(jeu.IMA, icone::Cloche);
    jeu.SaisieNombre();
    RazAnime();
}

}  // namespace

void InitAiguille() {
    JEU->AffSec.SetCaption("0'");
    JEU->Aiguille.SetX1(960);
    JEU->Aiguille.SetY1(1340);
    INIT.Secondes = 0;
    MontreAiguille(*JEU, 0);
}

void ArretMinuteur() { JEU->Minuteur.SetEnabled(false); }

// Past the limit the count stands still; the claim waits until the computer's search has returned.
void JeuForm::Minuteur_Timer() {
    rt::DoEvents();
    if (INIT.Secondes <= INIT.DureeChrono) ++INIT.Secondes;
    if (INIT.Secondes <= INIT.DureeChrono) {
        MontreAiguille(*this, INIT.Secondes);
        AffSec.SetCaption(Nombre(INIT.Secondes) + "'");
        rt::DoEvents();
    } else if (!INIT.RechercheEnCours) {
        TempsEcoule(*this);
    }
}

void JeuForm::AffSec_Change() { JoueSon(son::Declic); }
