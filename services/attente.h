// Blocking wait and window placement.
#pragma once

#include "platform/runtime/form.h"

// Holds the program for Delai seconds, serving no event: the window freezes and no timer fires.
void Attente(double Delai);
// Centres a window on the screen.
void CentreFeuille(rt::Form& F);
// Centres a dialog horizontally over the game window (INIT.FenetreJeu), its top a third of the way down it.
void PlaceDialogue(rt::Form& F);
