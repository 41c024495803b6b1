// The game's lookup in the spelling checker and its add, through the word-database window's cursor.
#include "dictionaries/dictionnaire.h"
#include "game/jeu.h"
#include "game/jeu1.h"

namespace {

// The player looks at the game window while it judges his word: a wait for the base shows there.
rt::Form* FenetreDuJeu()
{
    return JEU.Loaded() ? &*JEU : nullptr;
}

}  // namespace

bool MotAbsent(const std::string& Mot)
{
    if (Mot.empty()) return true;
    const VueDuJoueur vue(FenetreDuJeu());
    const bool dejaCreee = Dictionnaire.Loaded();
    DictionnaireForm& fenetre = *Dictionnaire;
    // Its loading has just told the player that the base could not open: once is enough.
    if (!dejaCreee && !fenetre.BaseOuverte()) return true;
    return fenetre.Cherche(Mot) != DictionnaireForm::Recherche::Trouve;
}

dico::CompteRendu AjouteMotBase(const std::string& W)
{
    const VueDuJoueur vue(FenetreDuJeu());
    return Dictionnaire->Ajoute(W);
}
