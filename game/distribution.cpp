// Round start: "Distribution" resets the board and opens the draw.
#include "game/jeu.h"

void JeuForm::Début_Click() {}
void JeuForm::Distribue() {}
