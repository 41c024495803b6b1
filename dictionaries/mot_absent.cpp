// The game's lookup in the spelling checker and its add, through the word-database window's cursor.
#include "dictionaries/mot_absent.h"

#include "dictionaries/dictionnaire.h"

Consultation MotAbsent(const std::string& Mot, rt::Form* vue) {
    if (Mot.empty()) return {Verdict::Absent, {}};
    const AppelDuJeu appel(vue);
    const bool dejaCreee = Dictionnaire.Loaded();
    DictionnaireForm& fenetre = *Dictionnaire;
    // A base that could not open just now is not tried again at once: the player would wait for it twice.
    const dico::CompteRendu rendu =
        !dejaCreee && !fenetre.BaseOuverte() ? fenetre.Ouverture() : fenetre.Consulte(Mot);
    if (rendu.issue == dico::Issue::Trouve) return {Verdict::Present, {}};
    if (rendu.issue == dico::Issue::Absent) return {Verdict::Absent, {}};
    return {Verdict::NonVerifie, rendu};
}

dico::CompteRendu AjouteMotBase(const std::string& W, rt::Form* vue) {
    const AppelDuJeu appel(vue);
    return Dictionnaire->Ajoute(W);
}
