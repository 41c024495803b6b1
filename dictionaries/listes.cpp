// The computer's word lists in memory, read from the word-list files, and the append of a player's word.
#include "dictionaries/listes.h"

#include <algorithm>

#include "dictionaries/fichier_liste.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"

namespace {

// Without its word lists the computer cannot play: stop cleanly and say which file is at fault.
[[noreturn]] void ArretListe(const std::string& nom, dico::EtatLecture etat) {
    const std::string cause = etat == dico::EtatLecture::FichierAbsent ? " est introuvable." : " ne peut pas être lu.";
    rt::MsgBox("Le fichier " + nom + cause + INIT.CrLf + "Veuillez procéder à une ré-installation du programme." +
                   INIT.CrLf + "Le programme est arrêté.",
               rt::Buttons::Ok, rt::Icon::Stop, nom);
    rt::End();
}

}  // namespace

void InitDico() {
    INIT.Dico = TableDico();
    INIT.NbMotsParLongueur.fill(0);
    INIT.TotalMots = 0;
    INIT.ListesTronquees.clear();
    INIT.ListesLigneTropLongue.clear();
}

void ChargeDico(int L) {
    const std::string nom = dico::NomFichierListe(L);
    const int deja = INIT.NbMots(L);
    const dico::ListeLue liste = dico::LitListe(nom, TableDico::Capacite - deja);
    if (liste.etat != dico::EtatLecture::Ok) ArretListe(nom, liste.etat);
    for (std::size_t i = 0; i < liste.entrees.size(); ++i)
        std::copy_n(liste.entrees[i].begin(), dico::LargeurEntree,
                    INIT.Dico(L, deja + 1 + static_cast<int>(i)).begin());
    INIT.NbMots(L) = static_cast<std::int16_t>(deja + liste.entrees.size());
    INIT.TotalMots += static_cast<std::int32_t>(liste.entrees.size());
    if (liste.tronquee) INIT.ListesTronquees.push_back(nom);
    if (liste.ligneTropLongue) INIT.ListesLigneTropLongue.push_back(nom);
}

bool MotDansDico(const std::string& Mot) {
    const int L = static_cast<int>(Mot.size());
    if (L < 2 || L > 9) return false;
    for (int k = 1; k <= INIT.NbMots(L); ++k)
        if (std::equal(Mot.begin(), Mot.end(), INIT.Dico(L, k).begin())) return true;
    return false;
}

// The lists in memory stay as read at start-up: the word is known from the next run on.
bool AjouteMotDico(const std::string& Mot) {
    const std::string nom = dico::NomFichierListe(static_cast<int>(Mot.size()));
    if (dico::AjouteMot(nom, Mot) == dico::EtatAjout::Ok) return true;
    rt::MsgBox("Le mot " + Mot + " n'a pas pu être écrit dans le fichier " + nom + "." + INIT.CrLf +
                   "L'ordinateur ne le connaîtra donc pas au prochain lancement du jeu.",
               rt::Buttons::Ok, rt::Icon::Exclamation, nom);
    return false;
}
