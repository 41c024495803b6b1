// Judging the player's word against the spelling checker and the word list.
#include <algorithm>
#include <cctype>

#include "dictionaries/fichier_liste.h"
#include "dictionaries/listes.h"
#include "dictionaries/mot_absent.h"
#include "game/icones.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "platform/runtime/runtime.h"
#include "services/attente.h"
#include "services/couleurs.h"
#include "services/init.h"
#include "services/msg1.h"
#include "services/son.h"

using couleur::Orange;

namespace {

std::string Question(const std::string& Mot) {
    const std::string& n = INIT.CrLf;
    return "Le mot ' " + Mot + " ' n'est pas reconnu " + n + "dans le dictionnaire de Par-Olix!" + n + n +
           "Voulez-vous qu'il soit ajouté dans le dictionnaire ?";
}

// The word stays accepted whatever the base says; the player learns which of the two stores has it.
void SignaleBaseSansLeMot(const std::string& Mot, const dico::CompteRendu& base, bool ajouteALaListe) {
    const std::string suite =
        ajouteALaListe ? "Le mot " + Mot + " a été ajouté à la liste de mots de l'ordinateur (" +
                             dico::NomFichierListe(static_cast<int>(Mot.size())) + "), mais pas à la base de mots."
                       : "Le mot " + Mot + " est accepté, mais il n'a pas été ajouté à la base de mots.";
    rt::MsgBox(base.Description() + INIT.CrLf + suite, rt::Buttons::Ok, rt::Icon::Exclamation, base.fichier);
}

void Accepte(const std::string& Mot, bool dansListe) {
    JoueSon(son::Distribution);
    const dico::CompteRendu base = AjouteMotBase(Mot, &*JEU);
    const bool ajouteALaListe = !dansListe && AjouteMotDico(Mot);
    if (!base.Reussi()) SignaleBaseSansLeMot(Mot, base, ajouteALaListe);
}

// The points go back and the computer plays the round in the player's place.
void Refuse(const std::string& Mot) {
    JoueSon(son::Refus);
    AffMessage("Désolé, ce mot est donc refusé!", 16, Mot);
    INIT.ScoreJoueur -= INIT.MaxJoueur;
    AfficheIcone(JEU->figure(0), icone::VisageSevere);
    JEU->Score(2).SetCaption(Nombre(INIT.ScoreJoueur));
    INIT.MaxJoueur = 0;
    JEU->AfficheStatut(Orange, "ALORS, c'est moi qui joue !");
    Attente(1);
    JoueAPlace();
}

}  // namespace

// The database decides; the word list of the word's length only follows it.
void JeuForm::LitigeMot(std::string Mot) {
    std::transform(Mot.begin(), Mot.end(), Mot.begin(), [](unsigned char c) { return std::toupper(c); });
    // The player looks at the game window while it judges his word: a wait for the base shows there.
    const bool absent = MotAbsent(Mot, this);
    const bool dansListe = MotDansDico(Mot);
    if (!absent) {
        if (!dansListe) AjouteMotDico(Mot);
        return;
    }
    JoueSon(son::MotInconnu);
    Attente(1.6);
    if (rt::MsgBox(Question(Mot), rt::Buttons::YesNo, rt::Icon::Question, "ARBITRAGE") == rt::Answer::Yes)
        Accepte(Mot, dansListe);
    else Refuse(Mot);
}
