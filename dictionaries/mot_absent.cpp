// The game's lookup in the spelling checker and its add, through the word-database window's cursor.
#include "dictionaries/dictionnaire.h"
#include "game/jeu1.h"

bool MotAbsent(const std::string& Mot)
{
    if (Mot.empty()) return true;
    const bool dejaCreee = Dictionnaire.Loaded();
    DictionnaireForm& fenetre = *Dictionnaire;
    // Its loading has just told the player that the base could not open: once is enough.
    if (!dejaCreee && !fenetre.BaseOuverte()) return true;
    return fenetre.Cherche(Mot) != DictionnaireForm::Recherche::Trouve;
}

bool AjouteMotBase(const std::string& W)
{
    return Dictionnaire->Ajoute(W);
}
