// The game's lookup in the spelling checker and its add, through the word-database window's cursor.
#include "dictionaries/mot_absent.h"

#include "dictionaries/dictionnaire.h"

bool MotAbsent(const std::string& Mot, rt::Form* vue) {
    if (Mot.empty()) return true;
    const VueDuJoueur regard(vue);
    const bool dejaCreee = Dictionnaire.Loaded();
    DictionnaireForm& fenetre = *Dictionnaire;
    // Its loading has just told the player that the base could not open: once is enough.
    if (!dejaCreee && !fenetre.BaseOuverte()) return true;
    return fenetre.Cherche(Mot) != DictionnaireForm::Recherche::Trouve;
}

dico::CompteRendu AjouteMotBase(const std::string& W, rt::Form* vue) {
    const VueDuJoueur regard(vue);
    return Dictionnaire->Ajoute(W);
}
