// The icon bank's design: icone00 to icone14.
#include "game/icones.h"

#include <cstdio>

#include "platform/runtime/design.h"

IconesForm::IconesForm() : rt::Form("Icones") {
    Design().clientWidth = 480 * 15;
    Design().clientHeight = 480;
    for (int i : Icone.Indices()) {
        char nom[16];
        std::snprintf(nom, sizeof nom, "icone%02d", i);
        rt::Place(Icone(i), 480.0f * i, 0, 480, 480);
        Icone(i).Design().picture = nom;
    }
}

const std::string& ImageIcone(icone::Numero n) { return Icones->Icone(n).Picture(); }

void AfficheIcone(rt::Control& image, icone::Numero n) { image.SetPicture(ImageIcone(n)); }
