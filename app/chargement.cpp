// The loading screen: its design, the curtain, the status line, the compliments and the reading of the lists.
#include "app/chargement.h"

#include <array>
#include <string>
#include <vector>

#include "dictionaries/lignes.h"
#include "dictionaries/listes.h"
#include "game/icones.h"
#include "game/jeu.h"
#include "game/jeu1.h"
#include "platform/runtime/design.h"
#include "platform/runtime/runtime.h"
#include "services/attente.h"
#include "services/init.h"
#include "services/msg.h"

namespace {

constexpr std::array<const char*, 29> TextesCompliments = {
    "BRAVO, VOUS FAITES DES PROGRES !",
    "NE ROUGISSEZ PAS, VOUS ETES FORMIDABLE !",
    "VOUS ETES TRES FORT, JE DIRAIS MEME : TRES TRES FORT !",
    "EXCELLENTE REPONSE, ON NE POUVAIT PAS MIEUX !",
    "BRAVO MAITRE, VOUS M'IMPRESSIONNEZ !",
    "CES APPLAUDISSEMENTS SONT PLEINEMENT MERITES !",
    "COMPLIMENTS POUR CE MOT SI FIN !",
    "VOS REPONSES SONT AUDACIEUSES !",
    "VOUS POUVEZ TENTER LE CHAMPIONNAT DU MONDE !",
    "VOUS ETES UN ADVERSAIRE DANGEUREUX !",
    "JE SENS QUE JE VAIS DEVOIR ME BATTRE A FOND !",
    "SENSATIONNEL, JE N'Y AVAIS PAS PENSE !",
    "FELICITATIONS, VOUS ETES EXTRAORDINAIRE !",
    "VOTRE TALENT ME DEPASSE !",
    "VOTRE SCIENCE N'A PAS DE LIMITE !",
    "VOUS POUVEZ COMMENCER UNE CARRIERE DE PROFESSIONNEL !",
    "VOUS ETES UN EXPERT EN LA MATIERE !",
    "JE SUIS EMU DEVANT TANT DE FINESSES ET DE QUALITES !",
    "EXTRAORDINAIRE, IL FALLAIT LE FAIRE !",
    "MAIS COMMENT FAITES-VOUS POUR ATTEINDRE CE RESULTAT ???",
    "C'EST TOUT SIMPLEMENT DU GENIE !",
    "BON SANG! MAIS COMMENT FAITES-VOUS !",
    "VOUS POUVEZ ETRE FIER DE VOUS!",
    "JE SUIS SUBJUGUE DEVANT TANT DE PERSPICACITE !",
    "SIMPLE MAIS TELLEMENT EFFICACE, C'EST çA LE GENIE !",
    "DE MIEUX EN MIEUX ...",
    "CHACUN DE VOS MOTS EST UN PROGRES !",
    "CELA DEVIENT VEXANT POUR VOTRE ADVERSAIRE !",
    "SI VOUS CONTINUER AINSI VOUS ALLEZ ME BATTRE !",
};

// The title bar spells the product name, one letter per list read.
constexpr const char* LettresTitre = " PAR-OLIX";

void Vignette(rt::Control& c, float left, float top, float cote, rt::Colour fond, const char* image) {
    rt::Place(c, left, top, cote, cote);
    c.Design().backColor = fond;
    c.Design().picture = image;
}

std::string ListeDesNoms(const std::vector<std::string>& noms) {
    std::string liste;
    for (const auto& nom : noms) liste += (liste.empty() ? "" : ", ") + nom;
    return liste;
}

// "Le fichier X ..." or "Les fichiers X, Y ...", then what became of the rest of them.
std::string Paragraphe(const std::vector<std::string>& noms, const std::string& un, const std::string& plusieurs) {
    const bool seul = noms.size() == 1;
    return (seul ? "Le fichier " : "Les fichiers ") + ListeDesNoms(noms) + (seul ? un : plusieurs) + INIT.CrLf +
           (seul ? "Le reste du fichier n'a pas été modifié." : "Le reste de ces fichiers n'a pas été modifié.");
}

// The lists were cut, not the files: the player learns which ones once, before the game starts.
void SignaleListesTronquees() {
    const std::string longueur = std::to_string(dico::LongueurMaxLigne);
    std::vector<std::string> paragraphes;
    if (!INIT.ListesTronquees.empty())
        paragraphes.push_back(Paragraphe(
            INIT.ListesTronquees, " compte plus de 11100 lignes : seules ses 11100 premières lignes ont été chargées.",
            " comptent plus de 11100 lignes : seules les 11100 premières lignes de chacun ont été chargées."));
    if (!INIT.ListesLigneTropLongue.empty())
        paragraphes.push_back(Paragraphe(INIT.ListesLigneTropLongue,
                                         " contient une ligne de plus de " + longueur +
                                             " caractères : seules les lignes qui la précèdent ont été chargées.",
                                         " contiennent chacun une ligne de plus de " + longueur +
                                             " caractères : seules les lignes qui la précèdent ont été chargées."));
    if (paragraphes.empty()) return;
    std::string texte = paragraphes.front();
    for (std::size_t i = 1; i < paragraphes.size(); ++i) texte += INIT.CrLf + INIT.CrLf + paragraphes[i];
    rt::MsgBox(texte, rt::Buttons::Ok, rt::Icon::Exclamation, "Dictionnaires");
}

}  // namespace

void ChargeCompliments() {
    for (std::size_t i = 0; i < TextesCompliments.size(); ++i) INIT.Compliments[i] = TextesCompliments[i];
}

void ChargeJeu(SuiviChargement& suivi) {
    INIT.TitreJeu = "P A R - O L I X    Z E P H A N E    ";
    AffNiveau();
    suivi.Rideau();
    JEU->AFFTour.SetCaption(Nombre(INIT.Tour));
    ChargeCompliments();
    suivi.InfoChargement("Règles du jeu");
    MSG.Get();
    suivi.InfoChargement("Table des meilleurs scores");
    INIT.Reponse.clear();
    INIT.NbChoisies = 0;
    InitDico();
    suivi.InfoChargement("Chargement des dictionnaires");
    for (int L = 2; L <= 9; ++L) {
        suivi.ListeEnLecture(L);
        ChargeDico(L);
    }
    suivi.InfoChargement("TERMINE");
    SignaleListesTronquees();
    AfficheIcone(JEU->IMA, icone::MainSurTouche);
}

ChargementForm::ChargementForm() : rt::Form("Chargement", rt::MakeFont("MS Sans Serif", 8.25f, true)) {
    rt::FormProps& f = Design();
    f.caption = "Chargement en cours ...";
    f.clientWidth = 5505;
    f.clientHeight = 1725;
    f.backColor = 0xE0E0E0;
    f.foreColor = 0x004000;
    f.helpContext = 260;
    f.icon = "parolix";

    Vignette(Image2, 450, 135, 495, 0x808080, "disquette");
    Vignette(Image3, 4635, 135, 495, 0x808080, "ordinateur");
    rt::Place(LOGO, 1860, 315, 1785, 630);
    LOGO.Design().picture = "embleme";
    Vignette(Image1, 495, 1125, 480, 0x004000, "parolix");

    rt::Place(AffVer, 4455, 1350, 810, 210);
    rt::LabelLook(AffVer, 0x404040, rt::MakeFont("Arial", 8.25f, true, false, true), rt::Alignment::Left);
    AffVer.Design().caption = "Version XP";
    AffVer.Design().autoSize = true;

    rt::Place(MESINFO, 2520, 0, 525, 300);
    rt::LabelLook(MESINFO, 0x000080, rt::MakeFont("Times New Roman", 13.5f, false, true), rt::Alignment::Center);
    MESINFO.Design().caption = "Patience";
    MESINFO.Design().autoSize = true;

    rt::Place(RIDEAU, 0, 0, 5505, 1725);
    RIDEAU.Design().caption = "PAR-OLIX";
    RIDEAU.Design().font = rt::MakeFont("Times New Roman", 39.75f, true);
    RIDEAU.Design().pointer = rt::MousePointer::Hourglass;
}

void ChargementForm::Form_Activate() {
    CentreFeuille(*this);
    LanceChargement();
}

void ChargementForm::Form_Unload(bool&) { SetPointer(rt::MousePointer::Default); }

// Nothing here yields: the screen changes only where a repaint is asked for.
void ChargementForm::LanceChargement() {
    ChargeJeu(*this);
    rt::Unload(*this);
    JEU->ShowModal();
}

void ChargementForm::Rideau() {
    InfoChargement("Vérification");
    SetPointer(rt::MousePointer::Hourglass);
    DescendRideau();
}

// Each position costs one repaint of the whole window, and the steps grow: the curtain accelerates.
void ChargementForm::DescendRideau() {
    SetPointer(rt::MousePointer::Hourglass);
    LOGO.Refresh();
    DescendPar(0, 12, 1);
    DescendPar(12, 60, 2);
    DescendPar(60, 660, 4);
    RIDEAU.Refresh();
    InfoChargement("Initialisation");
    DescendPar(660, static_cast<int>(RIDEAU.Height()), 8);
    Refresh();
    LOGO.Refresh();
    MESINFO.Refresh();
    // Gone at once, as a window would go, so no strip of it stays at the bottom edge.
    RIDEAU.SetVisible(false);
    RIDEAU.Refresh();
}

void ChargementForm::DescendPar(int debut, int fin, int pas) {
    for (int haut = debut; haut <= fin; haut += pas) {
        RIDEAU.SetTop(static_cast<float>(haut));
        Refresh();
    }
}

void ChargementForm::InfoChargement(const std::string& Texte) {
    MESINFO.SetCaption(Texte);
    MESINFO.Refresh();
}

// The title is blanked before the first list, then gains one letter of the product name per list.
void ChargementForm::ListeEnLecture(int L) {
    if (L == 2) SetCaption(" ");
    SetCaption(Caption() + LettresTitre[L - 1] + " ");
    if (L == 2) MESINFO.Refresh();
}
