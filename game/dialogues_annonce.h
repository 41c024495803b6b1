// The look both claim dialogs share, MIEUX and COMBIEN: their window and their font.
#pragma once

#include "platform/runtime/form.h"
#include "platform/runtime/types.h"

// The bold font of both claim dialogs, which their buttons take.
rt::Font PoliceDialogue();
// The window both claim dialogs share: no border, no title bar, dark grey.
void FenetreDialogue(rt::FormProps& f, const char* titre, rt::Twips largeur, rt::Twips hauteur, int contexte);
