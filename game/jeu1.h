// Round resolution: the computer's turn, the board's rows, the end of a game, the animations' resets.
#pragma once

#include <string>

// Computer's turn and round end (ordi_joue.cpp).
void OrdiJoue();
void AffReponse();
void AffTirage();
void RafraichitLettres();

// Time-out of a claim and the computer playing in the player's place (annonces.cpp).
void TropTard();
void JoueAPlace();

// End of a game (fin_partie.cpp).
void FinPartie();

// Animation resets (animations.cpp).
void ArretAnime();
void RazAnime();

// The level in the game window's title (jeu1.cpp).
void AffNiveau();
