// Letter draw: the player's letters, the computer's, the slow-player watchdog and the hover colours.
#include "game/jeu.h"

void JeuForm::TirageConsonne() {}
void JeuForm::TirageVoyelle() {}
void JeuForm::OrdiTirage() {}
void JeuForm::AffCompte() {}
void JeuForm::Consonne_Click() {}
void JeuForm::Voyelle_Click() {}
void JeuForm::Consonne_MouseMove() {}
void JeuForm::Voyelle_MouseMove() {}
void JeuForm::ChronoTirage_Timer() {}
void JeuForm::EFFET1_Timer() {}
