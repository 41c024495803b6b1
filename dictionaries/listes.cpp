// The computer's word lists in memory, read from the word-list files.
#include "dictionaries/listes.h"

void InitDico() {}
void ChargeDico(int) {}
bool MotDansDico(const std::string&) { return false; }
void AjouteMotDico(const std::string&) {}
