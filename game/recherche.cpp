// The computer's word search over its word lists, one yield per candidate.
#include "game/recherche.h"

#include <string>

#include "game/icones.h"
#include "game/jeu.h"
#include "platform/runtime/runtime.h"
#include "services/attente.h"
#include "services/init.h"
#include "services/son.h"

namespace {

// The chrono holds its time-up back while this is set, so the flag must drop even when the program ends mid-search.
struct RechercheEnCours {
    RechercheEnCours() { INIT.RechercheEnCours = true; }
    ~RechercheEnCours() { INIT.RechercheEnCours = false; }
    RechercheEnCours(const RechercheEnCours&) = delete;
    RechercheEnCours& operator=(const RechercheEnCours&) = delete;
};

void OuvreReflexion(JeuForm& jeu) {
    INIT.MotAnime = INIT.Tirage;
    jeu.InitAnime();
    jeu.InitBloc();
    jeu.MsgLong.SetVisible(false);
    jeu.ChronoTirage.SetEnabled(false);
    jeu.Consonne.SetEnabled(false);
    jeu.Voyelle.SetEnabled(false);
    jeu.AfficheStatut(INIT.CouleurMessage, "*** REFLEXION ***");
    jeu.BLOC.SetEnabled(true);
    jeu.DBPush1.SetEnabled(true);
    jeu.DBPush2.SetEnabled(true);
    jeu.BLOC.SetFocus();
    AfficheIcone(jeu.IMA, icone::Chronometre);
    for (int cote : {0, 1}) AfficheIcone(jeu.figure(cote), icone::VisageSevere);
    INIT.MotOrdi.clear();
    INIT.MotsTrouves.clear();
    JoueSon(son::Recherche);
}

// The computer shows its doubt for a moment on each word it finds.
void Trouve(JeuForm& jeu, const std::string& mot) {
    AfficheIcone(jeu.figure(1), icone::VisageDubitatif);
    Attente(0.2);
    if (mot.size() > 3) INIT.MotsTrouves += mot + "/ ";
    INIT.MotOrdi = mot;
    AfficheIcone(jeu.figure(1), icone::VisageSevere);
}

// The first buildable entry of the list, in file order; the chrono may cut the list short at any candidate.
void ChercheLongueur(JeuForm& jeu, int L) {
    const int nombre = INIT.NbMots(L);
    for (int j = 1; j <= nombre; ++j) {
        rt::DoEvents();
        if (INIT.Secondes >= INIT.DureeChrono) return;
        const std::string candidat(INIT.Dico(L, j).data(), static_cast<std::size_t>(L));
        if (!PeutSeFormer(candidat, INIT.Tirage)) continue;
        Trouve(jeu, candidat);
        return;
    }
}

}  // namespace

// A blank is never a drawn letter, so an entry shorter than its list is never played.
bool PeutSeFormer(std::string_view candidat, std::string lettres) {
    for (char c : candidat) {
        const auto position = c == ' ' ? std::string::npos : lettres.find(c);
        if (position == std::string::npos) return false;
        lettres[position] = ' ';
    }
    return true;
}

void JeuForm::ChercheMot() {
    RechercheEnCours enCours;
    OuvreReflexion(*this);
    // A level chosen during the search counts from the next round.
    const int plusLong = 9 - INIT.Niveau;
    for (int L = 2; L <= plusLong; ++L) ChercheLongueur(*this, L);
    INIT.LettresDispo = INIT.Tirage;
    INIT.MaxOrdi = static_cast<std::int16_t>(INIT.MotOrdi.size());
    AfficheIcone(figure(1), icone::VisageSouriant);
    Flasheur.SetEnabled(true);
}
