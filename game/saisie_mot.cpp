// The player's word: spelled on the tiles, taken back, scored and judged.
#include "game/jeu.h"

void JeuForm::TirageLettre_Click(int) {}
void JeuForm::TirageLettre_MouseMove(int) {}
void JeuForm::LETTRES_MouseMove() {}
void JeuForm::Felicite() {}
void JeuForm::FinDuMot() {}
