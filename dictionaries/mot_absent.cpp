// The game's lookup in the spelling checker, through the word-database window's cursor.
#include "game/jeu1.h"

bool MotAbsent(const std::string&) { return true; }
