// Blocking wait on the monotonic clock, and the two placements, in single precision without rounding.
#include "services/attente.h"

#include "game/jeu.h"
#include "platform/runtime/runtime.h"

void Attente(double Delai) {
    rt::Backend& ecran = rt::Runtime::Current().Screen();
    const double debut = ecran.Now();
    while (ecran.Now() - debut < Delai) ecran.SleepUntil(debut + Delai);
}

void CentreFeuille(rt::Form& F) {
    const rt::Size ecran = rt::Runtime::Current().Screen().ScreenSize();
    F.SetTop((ecran.height - F.Height()) / 2);
    F.SetLeft((ecran.width - F.Width()) / 2);
}

void PlaceDialogue(rt::Form& F) {
    F.SetTop(JEU->Height() / 3 + JEU->Top());
    F.SetLeft((JEU->Width() - F.Width()) / 2 + JEU->Left());
}
