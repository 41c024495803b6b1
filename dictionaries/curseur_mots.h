// The one record cursor over the word database "kvr.mdb": a current record, find, browse, add, delete.
#pragma once

#include "dictionaries/sqlite_api.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dico {

enum class Operation { Ouverture, Lecture, Ajout, Suppression };

// Occupee: another connection held the file past the wait; Perime: the record shown was gone or changed;
// Refus: the base would not do it, by a rule of its own (a trigger, a constraint).
enum class Issue { Fait, Trouve, Absent, LectureSeule, Occupee, Perime, Refus, Echec };

// What became of one operation; the window turns a failure into a message for the player.
struct CompteRendu {
    Issue issue = Issue::Fait;
    Operation operation = Operation::Lecture;
    std::string fichier;  // the database's file name
    std::string detail;   // why it failed, in French; for Perime, the word that was shown; for Refus, the word

    bool Reussi() const { return issue == Issue::Fait || issue == Issue::Trouve || issue == Issue::Absent; }
    // French sentence naming the file and the failed operation; empty when it went well.
    std::string Description() const;
    // Why a lookup or an opening failed, in French, for a sentence that names the file and the word itself.
    std::string Cause() const;
};

// The longest an operation sleeps waiting for another connection's lock before it fails as busy: the game is
// frozen meanwhile, so with the engine's own work it stays under one second.
inline constexpr int AttenteBaseOccupeeMs = 900;

enum class Deplacement { Premier, Precedent, Suivant, Dernier };

// Records come in rowid order, the table's own order; no word ever becomes SQL text.
class CurseurMots {
public:
    explicit CurseurMots(std::unique_ptr<ApiSqlite> api = std::make_unique<ApiSqlite>());
    ~CurseurMots();
    CurseurMots(const CurseurMots&) = delete;
    CurseurMots& operator=(const CurseurMots&) = delete;

    // Opens an existing file shared (never creates one), read-only when it cannot be written;
    // the first record becomes current.
    CompteRendu Ouvre(const std::filesystem::path& chemin);
    bool LectureSeule() const { return lectureSeule_; }

    // The current record's word; none when the table is empty.
    std::optional<std::string> Courant() const;

    // First record, in table order, equal to the word ignoring ASCII case, every character literal.
    // Trouve makes it current; Absent leaves the current record where it was.
    CompteRendu TrouvePremier(std::string_view mot);
    // The arrow bar: at either end the cursor stays on the first or last record.
    CompteRendu Deplace(Deplacement vers);
    // Inserts a record with only MOT set, unless one equal to the word ignoring ASCII case is there already (another
    // copy of the game may just have added it); committed on return. The word's record becomes current. A row the
    // base drops without a word (a trigger's RAISE(IGNORE)) is a refusal.
    CompteRendu Ajoute(std::string_view mot);
    // Deletes the current record (nothing without one), then re-reads: the first record is current.
    // Only the record shown goes: gone or holding another word by now, nothing is deleted (Perime); still there,
    // kept by a rule of the base's own, it stays current (Refus).
    CompteRendu Supprime();
    // Re-reads the table: the first record becomes current.
    CompteRendu Rafraichit();

    // Called with true when an operation starts waiting for another connection's lock, with false once that
    // operation is over; the window shows the hourglass in between.
    void SurAttente(std::function<void(bool)> signal) { signal_ = std::move(signal); }

private:
    class Patience;
    struct Enregistrement {
        sqlite3_int64 rowid = 0;
        std::string mot;
    };
    // The reads first: they are prepared when the base opens, the writes when first needed.
    enum Requete {
        RqPremier,
        RqPrecedent,
        RqSuivant,
        RqDernier,
        RqCherche,
        RqRelit,
        NbLectures,
        RqDebut = NbLectures,
        RqInsere,
        RqValide,
        RqEfface,
        NbRequetes
    };
    enum class Forme { Attendue, SansTableOuChamp, SansNumeros };
    struct FermeBase {
        void operator()(sqlite3* base) const { sqlite3_close_v2(base); }
    };
    struct FinaliseRequete {
        void operator()(sqlite3_stmt* requete) const { sqlite3_finalize(requete); }
    };

    static int Occupee(void* curseur, int fois);
    int Connecte(const std::filesystem::path& chemin);
    int PrepareLectures();
    int Prepare(Requete requete);
    void Ferme();
    int LitLigne(Requete requete, std::optional<Enregistrement>& ligne);
    int Ecrit(Requete requete);
    int AjouteSiAbsent(std::string_view mot, std::optional<Enregistrement>& leMot);
    CompteRendu RienEfface();
    void Annule();
    Forme FormeDeLaBase() const;
    CompteRendu FinDeplacement(Deplacement vers, int code, std::optional<Enregistrement> ligne);
    CompteRendu NonOuverte(Operation operation) const;
    CompteRendu Rendu(Issue issue, Operation operation, int code = SQLITE_OK, std::string_view mot = {}) const;

    std::unique_ptr<ApiSqlite> api_;
    std::unique_ptr<sqlite3, FermeBase> base_;
    // Declared after the connection, so they are finalized before it closes.
    std::array<std::unique_ptr<sqlite3_stmt, FinaliseRequete>, NbRequetes> requetes_;
    std::string fichier_;
    bool lectureSeule_ = false;
    std::optional<Enregistrement> courant_;
    std::function<void(bool)> signal_;
    // The current operation's waits so far, and whether it has said it waits.
    int profondeur_ = 0;
    int attenduMs_ = 0;
    bool enAttente_ = false;
};

}  // namespace dico
