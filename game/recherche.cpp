// The computer's word search over its word lists, one yield per candidate.
#include "game/jeu.h"

void JeuForm::ChercheMot() {}
