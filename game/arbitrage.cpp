// Judging the player's word against the spelling checker and the word list.
#include "game/jeu.h"

void JeuForm::LitigeMot(std::string) {}
