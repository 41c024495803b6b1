// Letter draw: the player's letters, the computer's, the slow-player watchdog and the hover colours.
#include <initializer_list>
#include <string>
#include <utility>

#include "game/icones.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "platform/runtime/runtime.h"
#include "services/attente.h"
#include "services/couleurs.h"
#include "services/init.h"
#include "services/son.h"

using couleur::Rouge;

namespace {
constexpr std::size_t LettresParManche = 9;
// The watchdog acts at its fourth idle tick.
constexpr int TicsDePatience = 3;

// A pool is runs of one letter; a letter's chance is its share of the pool.
std::string Reserve(std::initializer_list<std::pair<char, int>> series) {
    std::string reserve;
    for (auto [lettre, copies] : series) reserve.append(copies, lettre);
    return reserve;
}

const std::string& Consonnes() {
    static const std::string reserve = Reserve(
        {{'B', 3},  {'C', 14}, {'D', 15}, {'F', 4},  {'G', 5},  {'H', 2},  {'J', 1}, {'K', 1}, {'L', 20}, {'N', 20},
         {'M', 11}, {'P', 10}, {'Q', 2},  {'R', 25}, {'S', 25}, {'T', 25}, {'V', 4}, {'W', 1}, {'X', 1},  {'Z', 1}});
    return reserve;
}

const std::string& Voyelles() {
    static const std::string reserve = Reserve({{'A', 17}, {'E', 40}, {'I', 19}, {'O', 13}, {'U', 11}, {'Y', 1}});
    return reserve;
}

bool TirageComplet() { return INIT.Tirage.size() >= LettresParManche; }

// One letter from the pool, spoken, counted, put on its tile; the ninth hands over to the reflection.
void TireLettre(JeuForm& jeu, const std::string& reserve, std::int16_t& compteur) {
    INIT.Compte = 0;
    rt::Rnd().Seed(rt::Now());
    const auto position = static_cast<std::size_t>(rt::Rnd().Next() * static_cast<double>(reserve.size()));
    const char lettre = reserve[position];
    JoueSon(son::Lettre(lettre));
    // A window opened during the sound lets the watchdog go on drawing behind it: the table may be full by now.
    if (TirageComplet()) return;
    ++compteur;
    jeu.AffCompte();
    INIT.Tirage += lettre;
    AffTirage();
    if (!TirageComplet()) return;
    jeu.Minuteur.SetEnabled(true);
    Attente(1.5);
    jeu.ChercheMot();
}

void LettreDuJoueur(JeuForm& jeu, void (JeuForm::*tirage)()) {
    // The notice is up only while the watchdog draws for the player: his click comes too late for that letter.
    if (jeu.MsgLong.Visible()) return;
    jeu.Consonne.SetEnabled(false);
    jeu.Voyelle.SetEnabled(false);
    AfficheIcone(jeu.figure(0), icone::VisageDubitatif);
    (jeu.*tirage)();
    if (!TirageComplet()) jeu.OrdiTirage();
    AfficheIcone(jeu.figure(0), icone::VisageSouriant);
    Attente(1);
}

void Survol(JeuForm& jeu, rt::Label& etiquette) {
    etiquette.SetForeColor(Rouge);
    jeu.EFFET1.SetEnabled(true);
}

}  // namespace

void JeuForm::TirageConsonne() { TireLettre(*this, Consonnes(), INIT.NbConsonnes); }

void JeuForm::TirageVoyelle() { TireLettre(*this, Voyelles(), INIT.NbVoyelles); }

// The computer keeps the kinds balanced: a consonant on equal counts.
void JeuForm::OrdiTirage() {
    Attente(0.5);
    AfficheIcone(figure(1), icone::VisageDubitatif);
    if (INIT.NbConsonnes <= INIT.NbVoyelles) TirageConsonne();
    else TirageVoyelle();
    AfficheIcone(figure(1), icone::VisageSouriant);
    if (!TirageComplet()) {
        Voyelle.SetEnabled(true);
        Consonne.SetEnabled(true);
    }
    MsgLong.SetVisible(false);
}

void JeuForm::AffCompte() {
    AfficheStatut(INIT.CouleurMessage,
                  Nombre(INIT.NbConsonnes) + " CONSONNE(s)    /     " + Nombre(INIT.NbVoyelles) + " VOYELLE(s)");
}

void JeuForm::Consonne_Click() { LettreDuJoueur(*this, &JeuForm::TirageConsonne); }

void JeuForm::Voyelle_Click() { LettreDuJoueur(*this, &JeuForm::TirageVoyelle); }

void JeuForm::Consonne_MouseMove() { Survol(*this, Consonne); }

void JeuForm::Voyelle_MouseMove() { Survol(*this, Voyelle); }

// Once nine letters are on the table the watchdog stops for good, whatever its count.
void JeuForm::ChronoTirage_Timer() {
    ++INIT.Compte;
    if (TirageComplet()) {
        ChronoTirage.SetEnabled(false);
        return;
    }
    if (INIT.Compte <= TicsDePatience) return;
    INIT.Compte = 0;
    MsgLong.SetVisible(true);
    MsgLong.Refresh();
    OrdiTirage();
}

void JeuForm::EFFET1_Timer() {
    Voyelle.SetForeColor(INIT.CouleurVoyelle);
    Consonne.SetForeColor(INIT.CouleurConsonne);
    EFFET1.SetEnabled(false);
}
