// Sound playback: the numbered sounds built into the program, one at a time.
#pragma once

#include <cstdint>

#include "platform/runtime/backend.h"

// The bytes of the sound handed over last; kept alive until the next request has been made.
inline rt::SoundBytes TamponSon;

// Plays sound |Id| asynchronously, cutting the current one, then yields once.
void JoueSon(std::int16_t Id);
void ArretSon();
