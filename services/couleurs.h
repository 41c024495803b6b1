// The named colours of the game's windows (&H00BBGGRR).
#pragma once

#include "platform/runtime/types.h"

namespace couleur {
inline constexpr rt::Colour Noir = 0x000000;
inline constexpr rt::Colour Blanc = 0xFFFFFF;
inline constexpr rt::Colour Rouge = 0x0000FF;
inline constexpr rt::Colour RougeFonce = 0x0000C0;
inline constexpr rt::Colour Bleu = 0xFF0000;
inline constexpr rt::Colour BleuPale = 0xFFC0C0;
inline constexpr rt::Colour Jaune = 0x00FFFF;
inline constexpr rt::Colour JaunePale = 0x80FFFF;
inline constexpr rt::Colour Orange = 0x0080FF;
inline constexpr rt::Colour VertPale = 0x80FF80;
inline constexpr rt::Colour Gris = 0x808080;
inline constexpr rt::Colour GrisFonce = 0x404040;
inline constexpr rt::Colour Argent = 0xC0C0C0;
}  // namespace couleur
