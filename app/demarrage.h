// Start-up: defaults, the start-up initialisation, the display check, then the loading screen.
#pragma once

// The program: the start-up, then the loading screen, inside which the whole game runs.
void Main();
// What Main does before the loading screen: the defaults, the initialisation, the blink, the display check.
void Demarrage();
// The shared state as the start-up first sets it, before any window: the defaults, the line break, and the game
// window named to the services.
void EtatDeDepart();
// The start-up and the loading without the loading screen: the game ready to be shown, as the tests want it.
void DemarrageSansRideau();
void InitProgramme();
bool PetitesPolices();
void ControleAffichage();
void OuvreChargement();
