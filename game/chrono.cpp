// The reflection chrono: the stopwatch's hand and seconds, and the end of the reflection.
#include "game/chrono.h"
#include "game/jeu.h"

void InitAiguille() {}
void ArretMinuteur() {}
void JeuForm::Minuteur_Timer() {}
void JeuForm::AffSec_Change() {}
