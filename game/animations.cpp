// Animations and blinkers: the title and waiting animations, the bulbs, the "Distribution" blink.
#include "game/jeu.h"
#include "game/jeu1.h"

void JeuForm::ChargeAnime(const std::string&) {}
void JeuForm::InitAnime() {}
void JeuForm::AnimeAttente_Timer() {}
void JeuForm::Generic_Timer() {}
void JeuForm::Flasheur_Timer() {}
void JeuForm::FLASHEUR2_Timer() {}
void ArretAnime() {}
void RazAnime() {}
