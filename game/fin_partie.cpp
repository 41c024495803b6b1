// End of a game and quitting.
#include "game/jeu.h"
#include "game/jeu1.h"

void FinPartie() {}
void JeuForm::QuitteJeu() {}
void JeuForm::TERMINE_Click() {}
