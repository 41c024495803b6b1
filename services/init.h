// The shared state of the whole game, held by the start-up module and read and written by every window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/types.h"

namespace rt {
class Form;
}

// The in-memory word lists: for each length 2 to 9, entries 1 to 11100 of nine blank-padded characters.
class TableDico {
public:
    static constexpr int Capacite = 11100;
    TableDico() : entrees_(8 * (Capacite + 1)) {}
    std::array<char, 9>& operator()(int L, int k) { return entrees_[(L - 2) * (Capacite + 1) + k]; }
    const std::array<char, 9>& operator()(int L, int k) const { return entrees_[(L - 2) * (Capacite + 1) + k]; }

private:
    std::vector<std::array<char, 9>> entrees_;
};

struct EtatInit {
    // Start-up
    std::int32_t CompteMax = 0;
    std::int16_t DureeChrono = 0;
    std::int16_t Tour = 0;
    std::string CrLf;
    rt::Colour CouleurConsonne = 0;
    rt::Colour CouleurVoyelle = 0;
    rt::Colour CouleurMessage = 0;
    std::string AdresseSite;
    std::string TitreJeu;
    std::array<std::string, 29> Compliments;
    // The shared view, the game window, named by the start-up: the services place dialogs and messages over it.
    std::function<rt::Form&()> FenetreJeu;

    // Word lists
    TableDico Dico;
    std::array<std::int16_t, 10> NbMotsParLongueur{};  // indexed by the length, 2 to 9
    std::int32_t TotalMots = 0;
    // Lists cut at their capacity, or before a line too long, while loading; named to the player once the
    // loading is over.
    std::vector<std::string> ListesTronquees;
    std::vector<std::string> ListesLigneTropLongue;
    std::int16_t& NbMots(int L) { return NbMotsParLongueur[L]; }

    // The round
    std::string Tirage;
    std::string LettresDispo;
    std::string Reponse;
    std::string MotOrdi;
    std::int16_t MaxOrdi = 0;
    std::int16_t MaxJoueur = 0;
    std::int16_t NbChoisies = 0;
    std::int16_t NbConsonnes = 0;
    std::int16_t NbVoyelles = 0;
    bool OrdiAnnonce = false;
    std::string MotsTrouves;
    // The computer's search runs from the ninth letter until it returns.
    bool RechercheEnCours = false;

    // The game
    std::int16_t ScoreOrdi = 0;
    std::int16_t ScoreJoueur = 0;
    std::int16_t Niveau = 0;
    std::int16_t Secondes = 0;
    std::string Historique;
    std::int32_t Compte = 0;

    // Animations
    std::string MotAnime;
    std::uint8_t PasAnime = 0;
    std::uint8_t CycleAnime = 0;
    bool VagueAnime = false;
    std::string MargeAnime;
};

// One instance for the run; tests start each run from a fresh one.
inline EtatInit INIT;

// A number as the game shows it: one leading blank when not negative (" 7").
std::string Nombre(long n);
