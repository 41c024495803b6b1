// The stopwatch hand: where its free end points after a number of seconds.
#pragma once

#include "platform/runtime/control.h"

// Moves the free end of a hand whose fixed end is at (960, 1340) to the given second,
// clockwise from the top, one turn a minute. Does not repaint.
void PlaceAiguille(rt::Control& aiguille, int secondes);
