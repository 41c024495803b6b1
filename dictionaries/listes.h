// The computer's word lists in memory, filled from the eight word-list files at start-up.
#pragma once

#include <string>

void InitDico();
void ChargeDico(int L);
bool MotDansDico(const std::string& Mot);
// False when the word could not be written, the player having been told.
bool AjouteMotDico(const std::string& Mot);
