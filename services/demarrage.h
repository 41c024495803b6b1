// Start-up: defaults, the start-up initialisation, the display check, then the loading screen.
#pragma once

void Main();
void InitProgramme();
bool PetitesPolices();
void ControleAffichage();
void OuvreChargement();
