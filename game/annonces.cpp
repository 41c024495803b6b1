// Claims: the claim step, the countdown's tick, the time-out and the computer playing in the player's place.
#include "game/jeu.h"
#include "game/jeu1.h"

void JeuForm::SaisieNombre() {}
void JeuForm::Compteur_Timer() {}
void TropTard() {}
void JoueAPlace() {}
