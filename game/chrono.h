// The reflection chrono's two helpers of the start-up module: reset and stop.
#pragma once

void InitAiguille();
void ArretMinuteur();
