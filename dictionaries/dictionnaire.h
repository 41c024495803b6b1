// The word-database window: search, browse, add and delete the spelling checker's words.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dictionaries/curseur_mots.h"
#include "platform/runtime/control_array.h"
#include "platform/runtime/form.h"

// Where the window's cursor gets its engine calls; tests hand in calls that fail.
inline std::function<std::unique_ptr<dico::ApiSqlite>()> ApiBaseMots = [] {
    return std::make_unique<dico::ApiSqlite>();
};

// One of the game's calls on the base, for its length. A failure is the game's to tell, in its own words; a wait
// for the base shows on the window the game names, the one the player is looking at (this window when none).
class AppelDuJeu {
public:
    explicit AppelDuJeu(rt::Form* vue) : avant_(courant_), vue_(vue) { courant_ = this; }
    ~AppelDuJeu() { courant_ = avant_; }
    AppelDuJeu(const AppelDuJeu&) = delete;
    AppelDuJeu& operator=(const AppelDuJeu&) = delete;
    static bool EnCours() { return courant_ != nullptr; }
    static rt::Form* Vue() { return courant_ ? courant_->vue_ : nullptr; }

private:
    AppelDuJeu* avant_;
    rt::Form* vue_;
    inline static AppelDuJeu* courant_ = nullptr;
};

class DictionnaireForm : public rt::Form {
public:
    DictionnaireForm();

    rt::Menu AjoutDico{*this, "AjoutDico"};
    rt::Menu DeleteMot{*this, "DeleteMot"};
    rt::Menu AideDico{*this, "AideDico"};
    rt::Menu Quit{*this, "Quit"};
    rt::Frame Cadre{*this, "Cadre"};
    rt::Label Explication{*this, "Explication", &Cadre};
    rt::TextBox MotSaisie{*this, "MotSaisie"};
    rt::CommandButton LanceRechercheDico{*this, "LanceRechercheDico"};
    // The bulb over the book, the arrow sign over the red hand.
    rt::ControlArray<rt::Image> Icone{*this, "Icone", {0, 1, 10, 11}};
    rt::Frame NbLettres{*this, "NbLettres"};
    // Bound to the cursor: always the current record's word.
    rt::Label AffMot{*this, "AffMot", &NbLettres};
    // The cursor's arrow bar.
    rt::CommandButton KVR3Premier{*this, "KVR3Premier"};
    rt::CommandButton KVR3Precedent{*this, "KVR3Precedent"};
    rt::Data KVR3{*this, "KVR3"};
    rt::CommandButton KVR3Suivant{*this, "KVR3Suivant"};
    rt::CommandButton KVR3Dernier{*this, "KVR3Dernier"};
    rt::CommandButton DelMot{*this, "DelMot"};
    rt::CommandButton AjoutMot{*this, "AjoutMot"};

    // The cursor's database name, set again when the window loads.
    std::string DatabaseName = "kvr.mdb";

    void Form_Load() override;
    void LanceRechercheDico_Click();
    void AjoutMot_Click();
    void DelMot_Click();
    void AffMot_Change();
    void AjoutDico_Click();
    void DeleteMot_Click();
    void AideDico_Click();
    void Quit_Click();

    enum class Recherche { Trouve, Absent, Impossible };
    // The game's lookup and add go through the window's own cursor and label.
    bool BaseOuverte() const { return ouverture_.Reussi(); }
    const dico::CompteRendu& Ouverture() const { return ouverture_; }
    // A word found becomes current; a failure is told to the player.
    Recherche Cherche(const std::string& Mot);
    // Not told: Trouve, Absent, or why the lookup could not be made (the opening's failure when the base is shut).
    dico::CompteRendu Consulte(const std::string& Mot);
    // Not told: the game tells a failure together with what became of its word list.
    dico::CompteRendu Ajoute(const std::string& W);

private:
    void DessineEntete();
    void DessineBas();
    void DessineBarre();
    void RelieEvenements();
    void OuvreBase();
    bool Disponible();
    void Patiente(bool attente);
    void AfficheCourant();
    void Deplace(dico::Deplacement vers);
    void NonTrouve(const std::string& W);
    dico::CompteRendu EtatEcriture(dico::Operation operation);
    bool PeutEcrire(dico::Operation operation);
    bool Reussit(const dico::CompteRendu& rendu);

    std::unique_ptr<dico::CurseurMots> curseur_;
    dico::CompteRendu ouverture_;
    // What the hourglass replaced while the base was waited for.
    rt::MousePointer pointeurAvant_ = rt::MousePointer::Default;
};

inline rt::FormRef<DictionnaireForm> Dictionnaire;
