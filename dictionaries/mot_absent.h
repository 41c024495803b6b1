// The game's lookup in the spelling checker and its add, through the word-database window's cursor.
#pragma once

#include <string>

#include "dictionaries/curseur_mots.h"
#include "platform/runtime/form.h"

// Three answers, so that a lookup that could not be made is never read as the word being absent.
enum class Verdict { Present, Absent, NonVerifie };

struct Consultation {
    Verdict verdict;
    dico::CompteRendu echec;  // why, when NonVerifie
};

// What the spelling checker says of the word; a failure is the caller's to tell. While the base is waited for, the
// hourglass shows on the window the caller names, the one the player is looking at; on the word-database window
// when it names none.
Consultation MotAbsent(const std::string& Mot, rt::Form* vue = nullptr);
// Adds the word to the spelling checker; the report says why it could not, untold yet.
dico::CompteRendu AjouteMotBase(const std::string& W, rt::Form* vue = nullptr);
