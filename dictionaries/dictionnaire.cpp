// The word-database window: its design, its handlers, and the cursor its label is bound to.
#include "dictionaries/dictionnaire.h"

#include <algorithm>

#include "platform/runtime/design.h"
#include "platform/runtime/runtime.h"
#include "services/aide.h"
#include "services/attente.h"
#include "services/couleurs.h"
#include "services/init.h"
#include "services/son.h"

using dico::Deplacement;
using dico::Operation;
using rt::Alignment;
using rt::MakeFont;

using couleur::Argent;
using couleur::RougeFonce;

namespace {
constexpr int ContexteAide = 8;

// a-z and the small accented letters of Latin-1 (UTF-8 C3 A0..BE, but the division sign).
std::string Majuscules(std::string texte) {
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const auto c = static_cast<unsigned char>(texte[i]);
        if (c >= 'a' && c <= 'z') texte[i] = static_cast<char>(c - 0x20);
        if (c != 0xC3 || i + 1 == texte.size()) continue;
        const auto suite = static_cast<unsigned char>(texte[++i]);
        if (suite >= 0xA0 && suite <= 0xBE && suite != 0xB7) texte[i] = static_cast<char>(suite - 0x20);
    }
    return texte;
}

// Characters, not bytes: a word typed with accents counts each letter once.
long NbCaracteres(const std::string& texte) {
    return std::count_if(texte.begin(), texte.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

void Vignette(rt::Control& c, float left, float taille, const char* image, bool cadre) {
    rt::Place(c, left, 2520, taille, taille);
    c.Design().picture = image;
    if (cadre) c.Design().border = rt::Border::FixedSingle;
}

void Bouton(rt::Control& c, float left, float top, float width, float height, const char* texte, float taille) {
    rt::Place(c, left, top, width, height);
    c.Design().caption = texte;
    c.Design().font = MakeFont("MS Sans Serif", taille, true);
}

void Fleche(rt::Control& c, float left, const char* texte) {
    Bouton(c, left, 4020, 345, 495, texte, 9.75f);
    c.Design().tabStop = false;
}

}  // namespace

DictionnaireForm::DictionnaireForm() : rt::Form("Dictionnaire") {
    rt::FormProps& f = Design();
    f.caption = "DICTIONNAIRE KVR";
    f.clientWidth = 6495;
    f.clientHeight = 4935;
    f.backColor = Argent;
    f.border = rt::FormBorder::Sizable;
    f.icon = "dico_livre";
    AjoutDico.Design().caption = "Ajouter";
    DeleteMot.Design().caption = "Supprimer";
    AideDico.Design().caption = "Aide";
    Quit.Design().caption = "Quitte";
    DessineEntete();
    DessineBas();
    DessineBarre();
    RelieEvenements();
}

// The explanation, the typed word, the search and the four pictures.
void DictionnaireForm::DessineEntete() {
    rt::Place(Cadre, 120, 120, 6255, 2175);
    rt::Place(Explication, 240, 240, 5775, 1755);
    rt::LabelLook(Explication, 0x000000, MakeFont("MS Sans Serif", 8.25f, true), Alignment::Left);
    Explication.Design().wordWrap = true;
    rt::Place(MotSaisie, 480, 2580, 2535, 375);
    MotSaisie.Design().backColor = Argent;
    MotSaisie.Design().font = MakeFont("MS Sans Serif", 9.75f, true);
    Bouton(LanceRechercheDico, 3075, 2580, 1260, 375, "Cherche", 8.25f);
    Vignette(Icone(0), 4860, 510, "dico_livre", true);
    Vignette(Icone(1), 4860, 480, "dico_ampoule", false);
    Icone(1).Design().visible = false;
    Vignette(Icone(10), 5460, 480, "dico_main", false);
    Vignette(Icone(11), 5460, 510, "dico_fleche", true);
}

// The letter count with the bound word, and the two buttons that change the base.
void DictionnaireForm::DessineBas() {
    rt::Place(NbLettres, 480, 3060, 3855, 855);
    NbLettres.Design().caption = "0 LETTRES";
    rt::Place(AffMot, 120, 250, 3615, 420);
    rt::LabelLook(AffMot, RougeFonce, MakeFont("MS Sans Serif", 18, true), Alignment::Center);
    AffMot.Design().caption = "PAR-OLIX";
    Bouton(DelMot, 4740, 3540, 1395, 435, "Supprimer", 8.25f);
    Bouton(AjoutMot, 4740, 4080, 1395, 435, "Ajouter", 8.25f);
    // The word first, then the search, "Ajouter" and "Supprimer"; the cursor's arrows take no focus.
    LanceRechercheDico.Design().tabIndex = 1;
    AjoutMot.Design().tabIndex = 2;
    DelMot.Design().tabIndex = 3;
}

// First, previous, the cursor's caption, next, last: 3855 twips in all.
void DictionnaireForm::DessineBarre() {
    Fleche(KVR3Premier, 480, "|<");
    Fleche(KVR3Precedent, 825, "<");
    rt::Place(KVR3, 1170, 4020, 2475, 495);
    rt::LabelLook(KVR3, 0x000000, MakeFont("MS Sans Serif", 9.75f, true), Alignment::Center, false);
    KVR3.Design().caption = " dictionnaire";
    KVR3.Design().border = rt::Border::FixedSingle;
    Fleche(KVR3Suivant, 3645, ">");
    Fleche(KVR3Dernier, 3990, ">|");
}

void DictionnaireForm::RelieEvenements() {
    LanceRechercheDico.Click = [this] { LanceRechercheDico_Click(); };
    AjoutMot.Click = [this] { AjoutMot_Click(); };
    DelMot.Click = [this] { DelMot_Click(); };
    AffMot.Change = [this] { AffMot_Change(); };
    AjoutDico.Click = [this] { AjoutDico_Click(); };
    DeleteMot.Click = [this] { DeleteMot_Click(); };
    AideDico.Click = [this] { AideDico_Click(); };
    Quit.Click = [this] { Quit_Click(); };
    KVR3Premier.Click = [this] { Deplace(Deplacement::Premier); };
    KVR3Precedent.Click = [this] { Deplace(Deplacement::Precedent); };
    KVR3Suivant.Click = [this] { Deplace(Deplacement::Suivant); };
    KVR3Dernier.Click = [this] { Deplace(Deplacement::Dernier); };
}

void DictionnaireForm::Form_Load() {
    CentreFeuille(*this);
    DatabaseName = "kvr.mdb";
    const std::string& CrLf = INIT.CrLf;
    Explication.SetCaption(
        CrLf + "        Voici le contrôleur orthographique de Par-Olix." + CrLf + CrLf +
        "Il vérifie l'intégrité de vos réponses dans la langue française. Si vous souhaitez ajouter un "
        "nouveau mot dans le contrôleur orthographique, il faut vous assurer" +
        " de l'authentique existence du mot à ajouter. Soyez prudent lors de vos ajouts, de manière à ne pas "
        "polluer cette base de donnée avec de faux mots !" +
        CrLf);
    OuvreBase();
}

// A base that cannot open leaves the window usable and empty; the player is told why, by the game when its
// lookup is what loads the window.
void DictionnaireForm::OuvreBase() {
    curseur_ = std::make_unique<dico::CurseurMots>(ApiBaseMots());
    curseur_->SurAttente([this](bool attente) { Patiente(attente); });
    ouverture_ = curseur_->Ouvre(DatabaseName);
    AfficheCourant();
    if (!AppelDuJeu::EnCours()) Reussit(ouverture_);
}

// A base that was only busy when the window loaded is opened again by the next operation.
bool DictionnaireForm::Disponible() {
    if (ouverture_.issue == dico::Issue::Occupee) {
        ouverture_ = curseur_->Ouvre(DatabaseName);
        AfficheCourant();
    }
    return BaseOuverte();
}

// The program is frozen while another connection holds the base: the hourglass says so at once.
void DictionnaireForm::Patiente(bool attente) {
    rt::Form& vue = AppelDuJeu::Vue() ? *AppelDuJeu::Vue() : *this;
    if (attente) pointeurAvant_ = vue.Model().pointer;
    vue.SetPointer(attente ? rt::MousePointer::Hourglass : pointeurAvant_);
    vue.Refresh();
}

void DictionnaireForm::AfficheCourant() { AffMot.SetCaption(curseur_->Courant().value_or("")); }

void DictionnaireForm::AffMot_Change() { NbLettres.SetCaption(Nombre(NbCaracteres(AffMot.Caption())) + " LETTRES"); }

// When the base never opened, the reason worth telling is why it did not. Only a real failure takes the stop
// sign: a read-only, busy or changed base is no fault of the program's.
bool DictionnaireForm::Reussit(const dico::CompteRendu& rendu) {
    if (rendu.Reussi()) return true;
    const dico::CompteRendu& cause = BaseOuverte() ? rendu : ouverture_;
    const bool panne = cause.issue == dico::Issue::Echec;
    rt::MsgBox(cause.Description(), rt::Buttons::Ok, panne ? rt::Icon::Stop : rt::Icon::Exclamation, Caption());
    return false;
}

// Why the base cannot be changed, when it cannot: not open, or read-only.
dico::CompteRendu DictionnaireForm::EtatEcriture(Operation operation) {
    if (!Disponible()) return ouverture_;
    const auto issue = curseur_->LectureSeule() ? dico::Issue::LectureSeule : dico::Issue::Fait;
    return {issue, operation, DatabaseName, ""};
}

// Said before the player is asked anything, so he never confirms a change that cannot be made.
bool DictionnaireForm::PeutEcrire(Operation operation) { return Reussit(EtatEcriture(operation)); }

DictionnaireForm::Recherche DictionnaireForm::Cherche(const std::string& Mot) {
    const dico::CompteRendu rendu = Consulte(Mot);
    if (!Reussit(rendu)) return Recherche::Impossible;
    return rendu.issue == dico::Issue::Trouve ? Recherche::Trouve : Recherche::Absent;
}

dico::CompteRendu DictionnaireForm::Consulte(const std::string& Mot) {
    if (!Disponible()) return ouverture_;
    const dico::CompteRendu rendu = curseur_->TrouvePremier(Mot);
    if (rendu.issue == dico::Issue::Trouve) AfficheCourant();
    return rendu;
}

// The label takes the word first: the new record's word is the label's caption.
dico::CompteRendu DictionnaireForm::Ajoute(const std::string& W) {
    dico::CompteRendu rendu = EtatEcriture(Operation::Ajout);
    if (!rendu.Reussi()) return rendu;
    rendu = curseur_->Deplace(Deplacement::Dernier);
    rendu.operation = Operation::Ajout;  // its first step
    if (!rendu.Reussi()) return rendu;
    AffMot.SetCaption(W);
    AffMot.Refresh();
    rendu = curseur_->Ajoute(AffMot.Caption());
    if (!rendu.Reussi()) AfficheCourant();
    return rendu;
}

void DictionnaireForm::Deplace(Deplacement vers) {
    Disponible();
    Reussit(curseur_->Deplace(vers));
    AfficheCourant();
}

void DictionnaireForm::LanceRechercheDico_Click() {
    if (MotSaisie.Text().empty()) return;
    Icone(1).SetVisible(true);
    Icone(1).Refresh();
    MotSaisie.SetText(Majuscules(MotSaisie.Text()));
    const Recherche resultat = Cherche(MotSaisie.Text());
    Icone(1).SetVisible(false);
    if (resultat == Recherche::Absent) NonTrouve(MotSaisie.Text());
    if (resultat != Recherche::Trouve) return;
    JoueSon(son::Message);
    Icone(11).SetVisible(true);
}

// The arrow sign steps aside for the red hand while the player reads the box.
void DictionnaireForm::NonTrouve(const std::string& W) {
    Icone(11).SetVisible(false);
    JoueSon(son::MotInconnu);
    rt::MsgBox("Non trouvé", rt::Buttons::Ok, rt::Icon::Exclamation, W);
    Icone(11).SetVisible(true);
}

void DictionnaireForm::AjoutMot_Click() {
    if (MotSaisie.Text().empty()) return;
    const std::string W = Majuscules(MotSaisie.Text());
    const Recherche resultat = Cherche(W);
    if (resultat == Recherche::Trouve)
        rt::MsgBox("Le mot " + W + " existe déjà dans la base!", rt::Buttons::Ok, rt::Icon::Stop, "Impossible");
    if (resultat != Recherche::Absent || !PeutEcrire(Operation::Ajout)) return;
    const std::string question = "Etes-vous sûr de vouloir ajouter le mot " + W + " ?";
    if (rt::MsgBox(question, rt::Buttons::YesNo, rt::Icon::Question, W) != rt::Answer::Yes) return;
    MotSaisie.SetText(W);
    if (Reussit(Ajoute(W))) JoueSon(son::Ajout);
}

// The word deleted is the one shown, whatever the text box holds.
void DictionnaireForm::DelMot_Click() {
    if (!PeutEcrire(Operation::Suppression)) return;
    const std::string montre = Majuscules(AffMot.Caption());
    const std::string titre = montre.empty() ? Caption() : montre;
    const std::string question = "Etes-vous sûr de vouloir effacer ce mot ?";
    if (rt::MsgBox(question, rt::Buttons::YesNo, rt::Icon::Question, titre) != rt::Answer::Yes) return;
    const bool unMotMontre = curseur_->Courant().has_value();
    const bool efface = Reussit(curseur_->Supprime());
    AfficheCourant();
    if (efface && unMotMontre) JoueSon(son::Effacement);
}

void DictionnaireForm::AjoutDico_Click() { AjoutMot_Click(); }

void DictionnaireForm::DeleteMot_Click() { DelMot_Click(); }

void DictionnaireForm::AideDico_Click() { Chelp().Show(rt::Runtime::Current().helpFile, "", ContexteAide); }

void DictionnaireForm::Quit_Click() { rt::Unload(*this); }
