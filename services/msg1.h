// The game's own message window: a text with a title and an icon chosen by a code.
#pragma once

#include <cstdint>
#include <string>

// Shows the text modally over the game window; returns when the player presses OK.
void AffMessage(const std::string& Contenu, std::int16_t TypeIcone, const std::string& Titre);
void RazMessage();
