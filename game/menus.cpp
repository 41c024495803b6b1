// The game window's menus and the clock face's click.
#include "game/jeu.h"

void JeuForm::Niv_Click(int) {}
void JeuForm::Chrono_Click() {}
void JeuForm::Horloge_Click() {}
void JeuForm::TABLEAUX_Click() {}
void JeuForm::InfoDico_Click() {}
void JeuForm::ConnexionSite_Click() {}
void JeuForm::REGLES_Click() {}
void JeuForm::VERSION_Click() {}
