// Sound playback: each call loads its sound afresh from the built-in resources.
#include "services/son.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/embed/resources.h"
#include "platform/runtime/runtime.h"

void JoueSon(std::int16_t Id) {
    const int numero = std::abs(static_cast<int>(Id));
    char nom[8];
    std::snprintf(nom, sizeof nom, "%02d", numero);
    auto octets = rt::FindResource("WAVE", nom);
    // The previous buffer may be released only once the player has the new one.
    rt::SoundBytes precedent = std::move(TamponSon);
    TamponSon = std::make_shared<const std::vector<unsigned char>>(octets.begin(), octets.end());
    rt::Runtime::Current().Screen().PlaySound(numero, TamponSon);
    precedent.reset();
    rt::DoEvents();
}

void ArretSon() { rt::Runtime::Current().Screen().StopSound(); }
