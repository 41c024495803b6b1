// The icon bank: a hidden window holding the fifteen pictures the game copies into its faces and state picture.
#pragma once

#include <string>

#include "platform/runtime/control.h"
#include "platform/runtime/control_array.h"
#include "platform/runtime/form.h"

namespace icone {

// The bank's pictures, by what they show; where the game shows each is said beside it.
enum Numero : int {
    Allumette = 0,         // a burning match: nowhere
    VisageTriste = 1,      // the face of the side that lost the round
    VisageSouriant = 2,    // both faces at rest
    VisageRieur = 3,       // the face of the side that scored the round
    VisageSevere = 4,      // the faces during the reflection; the player's when his word is refused
    MainSurTouche = 5,     // the state picture when the window is first shown and after each round
    AmpouleEteinte = 6,    // the state picture between the search and the claim, blinking with the lit bulb
    AmpouleAllumee = 7,    // as the unlit bulb
    Eclair = 8,            // the state picture while the computer shows its word
    Cloche = 9,            // the state picture when the reflection time is up
    Chronometre = 10,      // the state picture during the reflection
    Pendule = 11,          // a round wall clock: nowhere
    IndexLeve = 12,        // the state picture when the computer announces a better word
    Touches = 13,          // the state picture during the draw
    VisageDubitatif = 14,  // the face of the side drawing a letter; the computer's when it finds a word
};

}  // namespace icone

class IconesForm : public rt::Form {
public:
    IconesForm();
    rt::ControlArray<rt::Image> Icone{*this, "Icone", rt::Range(0, 14)};
};

inline rt::FormRef<IconesForm> Icones;

// The picture of one of the bank's icons; the first call loads the bank, hidden.
const std::string& ImageIcone(icone::Numero n);
// Puts one of the bank's icons on a picture control: a face or the state picture.
void AfficheIcone(rt::Control& image, icone::Numero n);
