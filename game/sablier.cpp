// The hourglass countdown: shown with its letters while the player owes an answer.
#include "game/sablier.h"

void SablierAffiche() {}
void SablierCache() {}
