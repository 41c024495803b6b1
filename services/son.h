// Sound playback: the numbered sounds built into the program, one at a time.
#pragma once

#include <cstdint>

#include "platform/runtime/backend.h"

namespace son {

// The event sounds, by what they tell the player; each is played where the comment says.
enum Numero : std::int16_t {
    Recherche = 30,     // the computer's search starts
    Epeler = 31,        // the player is to spell his word
    Distribution = 32,  // a round starts; the arbitration's Yes
    Annonce = 33,       // the computer has better, and its word is scored; the claim time runs out
    Effacement = 34,    // the notepad's two buttons; a word deleted in the word-database window
    TempsEcoule = 35,   // the reflection time is up
    Refus = 36,         // the player's word is refused
    Message = 37,       // the message window opens; a word found in the word-database window
    Declic = 38,        // each second of the chrono; the menu entries that act at once
    MotInconnu = 41,    // a word the word database lacks, in the judging and in its window
    FinPartie = 42,     // the end of a game; a compliment
    MotComplet = 43,    // the player's word is complete
    Ajout = 44,         // a word added in the word-database window
};

// A letter's sound is its character code minus 64, A = 1 to Z = 26; nothing tests the character, so a blank
// gives -32, which plays sound 32.
constexpr std::int16_t Lettre(char c) { return static_cast<std::int16_t>(c - 64); }

}  // namespace son

// The bytes of the sound handed over last; kept alive until the next request has been made.
inline rt::SoundBytes TamponSon;

// Plays sound |Id| asynchronously, cutting the current one, then yields once.
void JoueSon(std::int16_t Id);
void ArretSon();
