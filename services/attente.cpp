// Blocking wait on the monotonic clock, and the two placements, in single precision without rounding.
#include "services/attente.h"

#include "platform/runtime/runtime.h"
#include "services/init.h"

void Attente(double Delai) {
    rt::Runtime& runtime = rt::Runtime::Current();
    const double debut = runtime.Now();
    while (runtime.Now() - debut < Delai) runtime.SleepUntil(debut + Delai);
}

void CentreFeuille(rt::Form& F) {
    const rt::Size ecran = rt::Runtime::Current().Screen().ScreenSize();
    F.SetTop((ecran.height - F.Height()) / 2);
    F.SetLeft((ecran.width - F.Width()) / 2);
}

void PlaceDialogue(rt::Form& F) {
    const rt::Form& jeu = INIT.FenetreJeu();
    F.SetTop(jeu.Height() / 3 + jeu.Top());
    F.SetLeft((jeu.Width() - F.Width()) / 2 + jeu.Left());
}
