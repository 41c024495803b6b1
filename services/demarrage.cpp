// Start-up: the program's entry point and its initialisation.
#include "services/demarrage.h"

void Main() {}
void InitProgramme() {}
bool PetitesPolices() { return true; }
void ControleAffichage() {}
void OuvreChargement() {}
