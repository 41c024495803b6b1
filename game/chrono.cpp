// The reflection chrono: the stopwatch's hand and seconds, and the end of the reflection.
#include "game/chrono.h"

#include <cmath>

#include "game/icones.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "platform/runtime/runtime.h"
#include "services/attente.h"
#include "services/init.h"
#include "services/son.h"

namespace {

constexpr float AxeX = 960;
constexpr float AxeY = 1340;
constexpr float Rayon = 520;
// The stopwatch has always turned with pi to four decimals and the angle rounded the same way.
constexpr double Pi = 3.1416;

double QuatreDecimales(double x) { return std::round(x * 10000) / 10000; }

// Zero seconds points up; the y axis points down, so the hand turns clockwise.
void PlaceAiguille(JeuForm& jeu, int secondes) {
    const double angle = QuatreDecimales(Pi / 180 * ((secondes - 15) * 6));
    jeu.Aiguille.SetX2(static_cast<float>(AxeX + Rayon * std::cos(angle)));
    jeu.Aiguille.SetY2(static_cast<float>(AxeY + Rayon * std::sin(angle)));
    jeu.Aiguille.Refresh();
}

void TempsEcoule(JeuForm& jeu) {
    jeu.BLOC.SetEnabled(false);
    jeu.DBPush1.SetEnabled(false);
    jeu.DBPush2.SetEnabled(false);
    JoueSon(35);
    Attente(0.5);
    for (int cote : {0, 1}) jeu.figure(cote).SetPicture(Icones->Icone(2).Picture());
    jeu.IMA.SetPicture(Icones->Icone(9).Picture());
    jeu.SaisieNombre();
    RazAnime();
}

}  // namespace

void InitAiguille() {
    JEU->AffSec.SetCaption("0'");
    JEU->Aiguille.SetX1(AxeX);
    JEU->Aiguille.SetY1(AxeY);
    INIT.Secondes = 0;
    PlaceAiguille(*JEU, 0);
}

void ArretMinuteur() { JEU->Minuteur.SetEnabled(false); }

// Past the limit the count stands still; the claim waits until the computer's search has returned.
void JeuForm::Minuteur_Timer() {
    rt::DoEvents();
    if (INIT.Secondes <= INIT.DureeChrono) ++INIT.Secondes;
    if (INIT.Secondes <= INIT.DureeChrono) {
        PlaceAiguille(*this, INIT.Secondes);
        AffSec.SetCaption(Nombre(INIT.Secondes) + "'");
        rt::DoEvents();
    } else if (!INIT.RechercheEnCours) {
        TempsEcoule(*this);
    }
}

void JeuForm::AffSec_Change() { JoueSon(38); }
