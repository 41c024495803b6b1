// Start-up: the program's entry point, its initialisation, the display check and the loading screen.
#include "app/demarrage.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/chargement.h"
#include "dictionaries/fichier_ordinaire.h"
#include "dictionaries/lignes.h"
#include "game/jeu.h"
#include "platform/runtime/runtime.h"
#include "services/aide.h"
#include "services/init.h"

namespace {

// As the program's version information spells it.
constexpr const char* NomProduit = "PAROLIX XP";
constexpr std::size_t LignesLisezmoi = 9;

[[noreturn]] void ArretDemarrage(const std::string& texte, const std::string& titre) {
    rt::MsgBox(texte, rt::Buttons::Ok, rt::Icon::Exclamation, titre);
    rt::End();
}

[[noreturn]] void ArretDisque() { ArretDemarrage("Problème sur le disque dur. Le programme est arrété.", "ERREUR"); }

// Only the first nine lines are read, and none longer than any line of text: a huge file costs no more. A pipe
// or a device in the file's place is a disk problem too, told at once rather than waited on.
std::vector<std::string> PremieresLignes(const char* nom, std::size_t combien) {
    errno = 0;
    const dico::Fichier f = dico::OuvreFichierOrdinaire(nom, dico::Acces::Lecture);
    if (!f && errno == ENOENT)
        ArretDemarrage("Ce fichier est manquant; veuillez procéder à une ré-installation du programme.", nom);
    if (!f) ArretDisque();
    dico::LecteurLignes lecteur(f.get());
    std::vector<std::string> lignes(combien);
    for (std::string& ligne : lignes)
        if (lecteur.Suivante(ligne) != dico::Lecture::Ligne) ArretDisque();
    return lignes;
}

}  // namespace

void Main() {
    Demarrage();
    OuvreChargement();
}

void Demarrage() {
    EtatDeDepart();
    InitProgramme();
    JEU->FLASHEUR2.SetInterval(500);
    ControleAffichage();
}

void DemarrageSansRideau() {
    Demarrage();
    SuiviChargement aucun;
    ChargeJeu(aucun);
}

// The line break is set with the defaults, so that it holds for every text from the start on.
void EtatDeDepart() {
    // Named first, so that any dialog or message from here on is placed over the game window.
    NommeFenetreJeu();
    INIT.CompteMax = 50;
    INIT.DureeChrono = 30;
    INIT.Tour = 1;
    INIT.CrLf = "\r\n";
}

void InitProgramme() {
    INIT.CouleurConsonne = JEU->Consonne.ForeColor();
    INIT.CouleurVoyelle = JEU->Voyelle.ForeColor();
    INIT.CouleurMessage = JEU->MESSAGE.ForeColor();
    const auto lignes = PremieresLignes("lisezmoi.txt", LignesLisezmoi);
    // The file is 8-bit text: an accented address reaches the browser as the file spells it.
    INIT.AdresseSite = dico::TexteUtf8(lignes[6]);
}

// No information about the desktop font counts as small fonts.
bool PetitesPolices() {
    const auto hauteur = rt::Runtime::Current().Screen().DesktopCharHeight();
    return !hauteur || static_cast<std::int16_t>(*hauteur) <= 16;
}

void ControleAffichage() {
    // Set again, as the game window's loading set it: this one is in force.
    DefinitFichierAide();
    if (PetitesPolices()) return;
    const std::string& CrLf = INIT.CrLf;
    rt::MsgBox("Votre configuration Windows n'est pas correctement réglée pour le programme " +
                   std::string(NomProduit) + CrLf +
                   "En effet, les propriétés d'affichage du Bureau doivent utiliser les 'Petites Polices'." + CrLf +
                   CrLf + "Veuillez choisir cette préférence dans vos paramètres d'affichage avancées de Windows.",
               rt::Buttons::Ok, rt::Icon::Stop, "Paramètres du bureau Windows");
    Chelp().Show(rt::Runtime::Current().helpFile, "", 22);
}

void OuvreChargement() { Chargement->ShowModal(); }
