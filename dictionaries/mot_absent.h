// The game's lookup in the spelling checker and its add, through the word-database window's cursor.
#pragma once

#include <string>

#include "dictionaries/curseur_mots.h"
#include "platform/runtime/form.h"

// Whether the spelling checker lacks the word. While the base is waited for, the hourglass shows on the window
// the caller names, the one the player is looking at; on the word-database window when it names none.
bool MotAbsent(const std::string& Mot, rt::Form* vue = nullptr);
// Adds the word to the spelling checker; the report says why it could not, untold yet.
dico::CompteRendu AjouteMotBase(const std::string& W, rt::Form* vue = nullptr);
