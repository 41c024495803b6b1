// The notepad: each letter typed crosses off one drawn letter.
#include "game/jeu.h"

void JeuForm::InitBloc() {}
void JeuForm::BLOC_Change() {}
void JeuForm::DBPush1_Click() {}
void JeuForm::DBPush2_Click() {}
