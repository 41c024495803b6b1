// The game window: every control of its design, its timers and menus, and the handlers of the game.
#pragma once

#include <string>

#include "platform/runtime/control.h"
#include "platform/runtime/control_array.h"
#include "platform/runtime/form.h"
#include "platform/runtime/timer.h"

class JeuForm : public rt::Form {
public:
    JeuForm();

    // The status line in a colour, with a text, drawn at once (jeu.cpp).
    void AfficheStatut(rt::Colour couleur, const std::string& texte);

    // Window events (jeu.cpp).
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    // Top row: the players, the scores, the animation letters.
    rt::ControlArray<rt::Label> NomJoueur{*this, "NomJoueur", {0, 1}};
    rt::ControlArray<rt::Label> Score{*this, "Score", {1, 2}};
    rt::ControlArray<rt::PictureBox> figure{*this, "figure", {0, 1}};
    rt::ControlArray<rt::Label> AnimeLettre{*this, "AnimeLettre", rt::Range(1, 9)};
    rt::Label MsgLong{*this, "MsgLong"};

    // The letter board.
    rt::PictureBox LETTRES{*this, "LETTRES"};
    rt::ControlArray<rt::Label> RéponseLettre{*this, "RéponseLettre", rt::Range(1, 9), &LETTRES};
    rt::ControlArray<rt::Label> TirageLettre{*this, "TirageLettre", rt::Range(1, 9), &LETTRES};

    rt::Label MESSAGE{*this, "MESSAGE"};

    // The button plates.
    rt::PictureBox Boutons{*this, "Boutons"};
    rt::Label Voyelle{*this, "Voyelle", &Boutons};
    rt::Label Consonne{*this, "Consonne", &Boutons};
    rt::Label Début{*this, "Début", &Boutons};
    rt::Label AFFTour{*this, "AFFTour", &Boutons};
    rt::Image IMA{*this, "IMA", &Boutons};

    // The stopwatch.
    rt::PictureBox Horloge{*this, "Horloge"};
    rt::Label AffSec{*this, "AffSec", &Horloge};
    rt::Label AffMax{*this, "AffMax", &Horloge};
    rt::Line Aiguille{*this, "Aiguille", &Horloge};

    // The notepad.
    rt::Label Label1{*this, "Label1"};
    rt::ControlArray<rt::Image> Image2{*this, "Image2", {0}};
    rt::Label AffLettres{*this, "AffLettres"};
    rt::TextBox BLOC{*this, "BLOC"};
    rt::PictureBox DBPush1{*this, "DBPush1"};
    rt::PictureBox DBPush2{*this, "DBPush2"};

    // Menus.
    rt::Menu Menu{*this, "Menu"};
    rt::Menu Menu_Niveau{*this, "Menu_Niveau", &Menu};
    rt::ControlArray<rt::Menu> Niv{*this, "Niv", rt::Range(0, 3), &Menu_Niveau};
    rt::Menu Chrono{*this, "Chrono", &Menu};
    rt::Menu TABLEAUX{*this, "TABLEAUX", &Menu};
    rt::Menu Info{*this, "Info"};
    rt::Menu InfoDico{*this, "InfoDico", &Info};
    rt::Menu ConnexionSite{*this, "ConnexionSite", &Info};
    rt::Menu MenuAide{*this, "MenuAide"};
    rt::Menu REGLES{*this, "REGLES", &MenuAide};
    rt::Menu VERSION{*this, "VERSION", &MenuAide};
    rt::Menu TERMINE{*this, "TERMINE"};

    // Timers, in the order they were created: ties fire in this order.
    rt::Timer AnimeAttente{*this, "AnimeAttente", 350, false};
    rt::Timer Generic{*this, "Generic", 200, false};
    rt::Timer EFFET1{*this, "EFFET1", 200, true};
    rt::Timer FLASHEUR2{*this, "FLASHEUR2", 200, true};
    rt::Timer ChronoTirage{*this, "ChronoTirage", 1000, false};
    rt::Timer Compteur{*this, "Compteur", 500, false};
    rt::Timer Flasheur{*this, "Flasheur", 250, false};
    rt::Timer Minuteur{*this, "Minuteur", 1000, false};

    // Round start (distribution.cpp).
    void Début_Click();
    void Distribue();

    // Letter draw (tirage.cpp).
    void TirageConsonne();
    void TirageVoyelle();
    void OrdiTirage();
    void AffCompte();
    void Consonne_Click();
    void Voyelle_Click();
    void Consonne_MouseMove();
    void Voyelle_MouseMove();
    void ChronoTirage_Timer();
    void EFFET1_Timer();

    // The computer's search (recherche.cpp).
    void ChercheMot();

    // Reflection chrono (chrono.cpp).
    void Minuteur_Timer();
    void AffSec_Change();

    // Claims (annonces.cpp).
    void SaisieNombre();
    void Compteur_Timer();

    // The player's word (saisie_mot.cpp, arbitrage.cpp).
    void TirageLettre_Click(int Index);
    void TirageLettre_MouseMove(int Index);
    void LETTRES_MouseMove();
    void Felicite();
    void LitigeMot(std::string Mot);
    // After a scored word: the next round number, the end of a game after the tenth, the invitation to deal
    // (ordi_joue.cpp).
    void FinDeManche();

    // Quitting (fin_partie.cpp).
    void QuitteJeu();
    void TERMINE_Click();

    // Animations (animations.cpp).
    void ChargeAnime(const std::string& Rpt);
    void InitAnime();
    void AnimeAttente_Timer();
    void Generic_Timer();
    void Flasheur_Timer();
    void FLASHEUR2_Timer();

    // Notepad (bloc_note.cpp).
    void InitBloc();
    void BLOC_Change();
    void DBPush1_Click();
    void DBPush2_Click();

    // Menus (menus.cpp).
    void Niv_Click(int Index);
    void Chrono_Click();
    void Horloge_Click();
    void TABLEAUX_Click();
    void InfoDico_Click();
    void ConnexionSite_Click();
    void REGLES_Click();
    void VERSION_Click();

private:
    void DessineHaut();
    void DessinePlateau();
    void DessineBoutons();
    void DessineHorloge();
    void DessineBloc();
    void DessineMenus();
    void RelieEvenements();
    void FinDuMot();
};

inline rt::FormRef<JeuForm> JEU;

// Names the game window to the services, which place the claim dialogs and the message window over it.
void NommeFenetreJeu();
