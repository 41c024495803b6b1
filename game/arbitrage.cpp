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

// The question says what the base answered: it lacks the word, or it could not be asked.
std::string Question(const std::string& Mot, bool verifie) {
    const std::string& n = INIT.CrLf;
    const std::string etat = verifie ? " ' n'est pas reconnu " : " ' n'a pas pu être vérifié ";
    return "Le mot ' " + Mot + etat + n + "dans le dictionnaire de Par-Olix!" + n + n +
           "Voulez-vous qu'il soit ajouté dans le dictionnaire ?";
}

// Said before the arbitration, so that the player knows his word was never looked up.
void SignaleNonVerifie(const std::string& Mot, const dico::CompteRendu& echec) {
    rt::MsgBox("Le mot " + Mot + " n'a pas pu être vérifié dans la base de mots « " + echec.fichier + " » : " +
                   echec.Cause() + ".",
               rt::Buttons::Ok, rt::Icon::Exclamation, echec.fichier);
}

// The word stays accepted whatever the base says; the player learns which of the two stores has it.
void SignaleBaseSansLeMot(const dico::CompteRendu& base, const std::string& suite) {
    rt::MsgBox(base.Description() + INIT.CrLf + suite, rt::Buttons::Ok, rt::Icon::Exclamation, base.fichier);
}

std::string SuiteAjoutRate(const std::string& Mot, bool verifie, bool ajouteALaListe) {
    const std::string leMot = "Le mot " + Mot;
    if (!verifie)
        return leMot + " est accepté, mais faute d'avoir pu être vérifié, il n'a été ajouté ni à la base de mots ni "
                       "à la liste de mots de l'ordinateur.";
    if (!ajouteALaListe) return leMot + " est accepté, mais il n'a pas été ajouté à la base de mots.";
    return leMot + " a été ajouté à la liste de mots de l'ordinateur (" +
           dico::NomFichierListe(static_cast<int>(Mot.size())) + "), mais pas à la base de mots.";
}

void Accepte(const std::string& Mot, bool dansListe, bool verifie) {
    JoueSon(son::Distribution);
    const dico::CompteRendu base = AjouteMotBase(Mot, &*JEU);
    // The list follows the base: a word the base was never asked about goes to the list only once the base has it.
    const bool ajouteALaListe = (verifie || base.Reussi()) && !dansListe && AjouteMotDico(Mot);
    if (!base.Reussi()) SignaleBaseSansLeMot(base, SuiteAjoutRate(Mot, verifie, ajouteALaListe));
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
    const Consultation base = MotAbsent(Mot, this);
    const bool dansListe = MotDansDico(Mot);
    if (base.verdict == Verdict::Present) {
        if (!dansListe) AjouteMotDico(Mot);
        return;
    }
    const bool verifie = base.verdict == Verdict::Absent;
    if (!verifie) SignaleNonVerifie(Mot, base.echec);
    JoueSon(son::MotInconnu);
    Attente(1.6);
    if (rt::MsgBox(Question(Mot, verifie), rt::Buttons::YesNo, rt::Icon::Question, "ARBITRAGE") == rt::Answer::Yes)
        Accepte(Mot, dansListe, verifie);
    else Refuse(Mot);
}
