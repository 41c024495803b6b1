// The computer's turn: who plays the round, the computer's word on the board, the round's end.
#include "game/jeu1.h"

void OrdiJoue() {}
void RafraichitLettres() {}
