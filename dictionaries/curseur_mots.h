// The one record cursor over the word database "kvr.mdb": a current record, find, browse, add, delete.
#pragma once

#include "dictionaries/sqlite_api.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dico {

enum class Operation { Ouverture, Lecture, Ajout, Suppression };

enum class Issue { Fait, Trouve, Absent, LectureSeule, Echec };

// What became of one operation; the window turns a failure into a message for the player.
struct CompteRendu {
    Issue issue = Issue::Fait;
    Operation operation = Operation::Lecture;
    std::string fichier;  // the database's file name
    std::string detail;   // why it failed, when it did

    bool Reussi() const { return issue != Issue::Echec && issue != Issue::LectureSeule; }
    // French sentence naming the file and the failed operation; empty when it went well.
    std::string Description() const;
};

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
    // Inserts a record with only MOT set, committed on return; it becomes current.
    CompteRendu Ajoute(std::string_view mot);
    // Deletes the current record (nothing without one), then re-reads: the first record is current.
    CompteRendu Supprime();
    // Re-reads the table: the first record becomes current.
    CompteRendu Rafraichit();

private:
    struct Enregistrement {
        sqlite3_int64 rowid = 0;
        std::string mot;
    };
    enum Requete { RqPremier, RqPrecedent, RqSuivant, RqDernier, RqCherche, RqInsere, RqEfface, NbRequetes };
    struct FermeBase {
        void operator()(sqlite3* base) const { sqlite3_close_v2(base); }
    };
    struct FinaliseRequete {
        void operator()(sqlite3_stmt* requete) const { sqlite3_finalize(requete); }
    };

    int Connecte(const std::filesystem::path& chemin);
    int PrepareRequetes();
    void Ferme();
    int LitLigne(Requete requete, std::optional<Enregistrement>& ligne);
    int Ecrit(Requete requete);
    CompteRendu FinDeplacement(Deplacement vers, int code, std::optional<Enregistrement> ligne);
    CompteRendu NonOuverte(Operation operation) const;
    CompteRendu Rendu(Issue issue, Operation operation, int code = SQLITE_OK) const;

    std::unique_ptr<ApiSqlite> api_;
    std::unique_ptr<sqlite3, FermeBase> base_;
    // Declared after the connection, so they are finalized before it closes.
    std::array<std::unique_ptr<sqlite3_stmt, FinaliseRequete>, NbRequetes> requetes_;
    std::string fichier_;
    bool lectureSeule_ = false;
    std::optional<Enregistrement> courant_;
};

}  // namespace dico
