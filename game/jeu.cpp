// The game window's design, the wiring of its events, and its three window events.
#include "game/jeu.h"

#include <cstdio>

#include "game/jeu1.h"
#include "game/sablier.h"
#include "platform/runtime/design.h"
#include "services/aide.h"
#include "services/attente.h"
#include "services/couleurs.h"
#include "services/init.h"

using rt::Alignment;
using rt::MakeFont;
using rt::MousePointer;

using couleur::Rouge;
using couleur::Bleu;
using couleur::Noir;
using couleur::Blanc;
using couleur::BleuPale;

namespace {

void TitreLabel(rt::Control& c, float left, float top, float width, float height, const char* texte, Alignment align) {
    rt::Place(c, left, top, width, height);
    rt::LabelLook(c, Rouge, MakeFont("MS Sans Serif", 8.25f), align);
    c.Design().caption = texte;
    c.Design().autoSize = true;
}

void ScoreLabel(rt::Control& c, float left) {
    rt::Place(c, left, 320, 615, 375);
    rt::LabelLook(c, Bleu, MakeFont("MS Sans Serif", 12, true), Alignment::Center);
    c.Design().caption = "0";
    c.Design().border = rt::Border::FixedSingle;
    c.Design().pointer = MousePointer::Icon;
}

void Visage(rt::Control& c, float left) {
    rt::Place(c, left, 750, 495, 495);
    c.Design().backColor = 0x404040;
    c.Design().picture = "icone02";
}

// Letters of the board: one character each, sized to it.
void LettrePlateau(rt::Control& c, float left, float top, const char* texte) {
    rt::Place(c, left, top, 600, 795);
    rt::LabelLook(c, Noir, MakeFont("Arial", 33.75f, true), Alignment::Center);
    c.Design().autoSize = true;
    c.Design().caption = texte;
}

void PlaqueLabel(rt::Control& c, float left, float top, float width, const char* texte, rt::Colour couleur,
                 float taille) {
    rt::Place(c, left, top, width, 420);
    rt::LabelLook(c, couleur, MakeFont("Microsoft Sans Serif", taille, true, true), Alignment::Center);
    c.Design().caption = texte;
    c.Design().pointer = MousePointer::UpArrow;
}

void Entree(rt::Control& c, const char* texte) { c.Design().caption = texte; }

}  // namespace

JeuForm::JeuForm() : rt::Form("JEU", MakeFont("MS Sans Serif", 8.25f, true)) {
    rt::FormProps& f = Design();
    f.caption = "P A R - O L I X";
    f.left = 1860;
    f.top = 1740;
    f.clientWidth = 9105;
    f.clientHeight = 6870;
    f.border = rt::FormBorder::FixedSingle;
    f.picture = "jeu_fond";
    f.backColor = 0xC0C0C0;
    f.foreColor = 0xC0C0C0;
    f.pointer = MousePointer::NoDrop;
    f.helpContext = 10;
    f.icon = "parolix";
    DessineHaut();
    DessinePlateau();
    DessineBoutons();
    DessineHorloge();
    DessineBloc();
    DessineMenus();
    RelieEvenements();
    // The watchdog's letter yields; a window opened there must not stop the draw behind it.
    ChronoTirage.SetTicksUnderItsModals(true);
}

void JeuForm::DessineHaut() {
    TitreLabel(NomJoueur(0), 450, 100, 435, 195, "ORDI", Alignment::Center);
    TitreLabel(NomJoueur(1), 8100, 100, 495, 195, "Joueur", Alignment::Right);
    ScoreLabel(Score(1), 360);
    ScoreLabel(Score(2), 8055);
    Visage(figure(1), 405);
    Visage(figure(0), 8100);
    for (int i : AnimeLettre.Indices()) {
        rt::Place(AnimeLettre(i), 1680 + 600.0f * (i - 1), 720, 660, 795);
        rt::LabelLook(AnimeLettre(i), Noir, MakeFont("Arial", 29.25f, true), Alignment::Center);
        AnimeLettre(i).Design().caption = std::to_string(i);
    }
    rt::Place(MsgLong, 1665, 0, 5685, 645);
    rt::LabelLook(MsgLong, Rouge, MakeFont("Arial", 30, true), Alignment::Center);
    MsgLong.Design().caption = "Vous êtes trop lent !";
    MsgLong.Design().autoSize = true;
    MsgLong.Design().visible = false;
}

void JeuForm::DessinePlateau() {
    rt::Place(LETTRES, 270, 1400, 8520, 2340);
    LETTRES.Design().picture = "lettres";
    static const float reponses[] = {270, 1425, 2175, 3195, 3930, 4845, 5790, 6690, 7710};
    static const float tirages[] = {390, 1410, 2130, 3210, 4020, 4920, 5910, 6810, 7710};
    static const char* titre[] = {"P", "A", "R", "-", "O", "L", "I", "X", " "};
    static const char* tuiles[] = {"V", " ", " 5", ".", "0", "0", " ", " ", " "};
    for (int i = 1; i <= 9; ++i) {
        LettrePlateau(RéponseLettre(i), reponses[i - 1], 270, titre[i - 1]);
        LettrePlateau(TirageLettre(i), tirages[i - 1], 1305, tuiles[i - 1]);
        TirageLettre(i).Design().enabled = false;
        TirageLettre(i).Design().pointer = MousePointer::UpArrow;
    }
    rt::Place(MESSAGE, 1890, 3840, 5040, 315);
    rt::LabelLook(MESSAGE, 0xFF8080, MakeFont("Microsoft Sans Serif", 12), Alignment::Center);
    MESSAGE.Design().caption = "Bonjour, veuillez appuyer sur [Distribution]";
    MESSAGE.Design().pointer = MousePointer::Icon;
}

void JeuForm::DessineBoutons() {
    rt::Place(Boutons, 270, 4340, 2880, 2190);
    Boutons.Design().picture = "boutons";
    PlaqueLabel(Voyelle, 180, 90, 2490, "Voyelle", BleuPale, 18);
    PlaqueLabel(Consonne, 225, 675, 2490, "Consonne", BleuPale, 18);
    Voyelle.Design().enabled = false;
    Consonne.Design().enabled = false;
    PlaqueLabel(Début, 0, 1530, 2580, "Distribution", Blanc, 14.25f);
    rt::Place(AFFTour, 165, 1560, 195, 330);
    rt::LabelLook(AFFTour, 0xC00000, MakeFont("Arial", 14.25f), Alignment::Center);
    AFFTour.Design().caption = "0";
    AFFTour.Design().autoSize = true;
    AFFTour.Design().enabled = false;
    rt::Place(IMA, 2160, 1485, 555, 510);
    IMA.Design().enabled = false;
}

void JeuForm::DessineHorloge() {
    rt::Place(Horloge, 3375, 4340, 1950, 2175);
    Horloge.Design().picture = "horloge";
    Horloge.Design().backColor = 0xC0C0C0;
    Horloge.Design().pointer = MousePointer::UpArrow;
    for (auto [label, left, width, texte] :
         {std::tuple{&AffSec, 165.0f, 120.0f, "0'"}, std::tuple{&AffMax, 1635.0f, 210.0f, "30'"}}) {
        rt::Place(*label, left, 120, width, 210);
        rt::LabelLook(*label, BleuPale, MakeFont("Arial", 8.25f), Alignment::Center);
        label->Design().caption = texte;
        label->Design().autoSize = true;
    }
    rt::LineLook(Aiguille, 960, 1340, 960, 840, Rouge, 2);
}

void JeuForm::DessineBloc() {
    rt::Place(Label1, 6525, 4260, 1050, 330);
    rt::LabelLook(Label1, Noir, MakeFont("MS Sans Serif", 8.25f, false, true), Alignment::Left);
    Label1.Design().caption = "Bloc-Note__";
    rt::Place(Image2(0), 7560, 4260, 480, 480);
    Image2(0).Design().picture = "bloc_stylo";
    rt::Place(AffLettres, 5670, 4600, 3120, 330);
    rt::LabelLook(AffLettres, 0xC0FFFF, MakeFont("MS Sans Serif", 12, true), Alignment::Center);
    rt::Place(BLOC, 5670, 5040, 3120, 1455);
    BLOC.Design().foreColor = 0x008000;
    BLOC.Design().backColor = 0xE0FFFF;
    BLOC.Design().font = MakeFont("Arial", 13.5f, true, true);
    BLOC.Design().multiLine = true;
    BLOC.Design().pointer = MousePointer::IBeam;
    BLOC.Design().enabled = false;
    for (auto [bouton, left, image] :
         {std::tuple{&DBPush1, 7470.0f, "bloc_retour"}, std::tuple{&DBPush2, 8145.0f, "bloc_crayon"}}) {
        rt::Place(*bouton, left, 5880, 600, 465);
        bouton->Design().picture = image;
        bouton->Design().backColor = Blanc;
        bouton->Design().pointer = MousePointer::Arrow;
        bouton->Design().enabled = false;
    }
}

void JeuForm::DessineMenus() {
    Entree(this->Menu, "Jeu");
    this->Menu.Design().helpContext = 210;
    Entree(Menu_Niveau, "Niveau");
    static const char* niveaux[] = {"Expert", "Champion", "Moyen", "Débutant"};
    for (int i : Niv.Indices()) Entree(Niv(i), niveaux[i]);
    Niv(0).Design().checked = true;
    Entree(Chrono, "Chronomètre");
    Entree(TABLEAUX, "Résultats");
    Entree(Info, "Informations");
    Info.Design().helpContext = 220;
    Entree(InfoDico, "Dico");
    Entree(ConnexionSite, "Web");
    Entree(MenuAide, "Aide ?");
    Entree(REGLES, "Manuel d'utilisation");
    Entree(VERSION, "A propos de ...");
    Entree(TERMINE, "Quitter");
}

void JeuForm::RelieEvenements() {
    Début.Click = [this] { Début_Click(); };
    Consonne.Click = [this] { Consonne_Click(); };
    Voyelle.Click = [this] { Voyelle_Click(); };
    Consonne.MouseMove = [this] { Consonne_MouseMove(); };
    Voyelle.MouseMove = [this] { Voyelle_MouseMove(); };
    TirageLettre.OnClick([this](int i) { TirageLettre_Click(i); });
    TirageLettre.OnMouseMove([this](int i) { TirageLettre_MouseMove(i); });
    LETTRES.MouseMove = [this] { LETTRES_MouseMove(); };
    BLOC.Change = [this] { BLOC_Change(); };
    DBPush1.Click = [this] { DBPush1_Click(); };
    DBPush2.Click = [this] { DBPush2_Click(); };
    Horloge.Click = [this] { Horloge_Click(); };
    AffSec.Change = [this] { AffSec_Change(); };
    Niv.OnClick([this](int i) { Niv_Click(i); });
    Chrono.Click = [this] { Chrono_Click(); };
    TABLEAUX.Click = [this] { TABLEAUX_Click(); };
    InfoDico.Click = [this] { InfoDico_Click(); };
    ConnexionSite.Click = [this] { ConnexionSite_Click(); };
    REGLES.Click = [this] { REGLES_Click(); };
    VERSION.Click = [this] { VERSION_Click(); };
    TERMINE.Click = [this] { TERMINE_Click(); };
    AnimeAttente.Tick = [this] { AnimeAttente_Timer(); };
    Generic.Tick = [this] { Generic_Timer(); };
    EFFET1.Tick = [this] { EFFET1_Timer(); };
    FLASHEUR2.Tick = [this] { FLASHEUR2_Timer(); };
    ChronoTirage.Tick = [this] { ChronoTirage_Timer(); };
    Compteur.Tick = [this] { Compteur_Timer(); };
    Flasheur.Tick = [this] { Flasheur_Timer(); };
    Minuteur.Tick = [this] { Minuteur_Timer(); };
}

void JeuForm::AfficheStatut(rt::Colour couleur, const std::string& texte) {
    MESSAGE.SetForeColor(couleur);
    MESSAGE.SetCaption(texte);
    MESSAGE.Refresh();
}

// ---- Window events ---------------------------------------------------------

void JeuForm::Form_Load() {
    DefinitFichierAide();
    CentreFeuille(*this);
    SablierCache();
    RazAnime();
}

void JeuForm::Form_Activate() { LETTRES.Refresh(); }

// Only the player's own close request comes here: No keeps the game as it was.
void JeuForm::Form_Unload(bool& cancel) {
    QuitteJeu();
    cancel = true;
}

void NommeFenetreJeu() {
    INIT.FenetreJeu = []() -> rt::Form& { return *JEU; };
}
