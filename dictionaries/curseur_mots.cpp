// The one record cursor over the word database "kvr.mdb": a current record, find, browse, add, delete.
#include "dictionaries/curseur_mots.h"

#include <unistd.h>

namespace dico {

namespace {

// Long enough for the other copy of the game to finish its write, short enough to report.
constexpr int AttenteBaseOccupeeMs = 5000;

// In the order of CurseurMots::Requete.
constexpr std::array<std::string_view, 7> TextesRequetes = {
    "SELECT rowid, MOT FROM DICO2 ORDER BY rowid LIMIT 1",
    "SELECT rowid, MOT FROM DICO2 WHERE rowid < ?1 ORDER BY rowid DESC LIMIT 1",
    "SELECT rowid, MOT FROM DICO2 WHERE rowid > ?1 ORDER BY rowid LIMIT 1",
    "SELECT rowid, MOT FROM DICO2 ORDER BY rowid DESC LIMIT 1",
    // Equality, not LIKE: every character of the word stands for itself; NOCASE rides the index.
    "SELECT rowid, MOT FROM DICO2 WHERE MOT = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1",
    "INSERT INTO DICO2 (MOT) VALUES (?1)",
    "DELETE FROM DICO2 WHERE rowid = ?1",
};

// A statement left mid-way would hold a read lock and block the other copy's writes.
struct RemetAZero {
    void operator()(sqlite3_stmt* requete) const { sqlite3_reset(requete); }
};
using RemiseAZero = std::unique_ptr<sqlite3_stmt, RemetAZero>;

const char* NomOperation(Operation operation)
{
    switch (operation) {
    case Operation::Ouverture: return "l'ouverture";
    case Operation::Lecture: return "la lecture";
    case Operation::Ajout: return "l'ajout";
    case Operation::Suppression: return "la suppression";
    }
    return "";
}

// The causes a player can act on, in his language; otherwise the engine's own words.
std::string Cause(sqlite3* base, int code)
{
    switch (code & 0xff) {
    case SQLITE_CANTOPEN: return "fichier introuvable ou inaccessible";
    case SQLITE_NOTADB: return "ce fichier n'est pas une base de données";
    case SQLITE_BUSY: return "base occupée par une autre copie du jeu";
    case SQLITE_FULL: return "disque plein";
    case SQLITE_READONLY: return "base en lecture seule";
    case SQLITE_CORRUPT: return "base endommagée";
    }
    const bool messageDeLaBase = base && sqlite3_errcode(base) == (code & 0xff);
    return messageDeLaBase ? sqlite3_errmsg(base) : sqlite3_errstr(code);
}

// As root every folder looks writable; elsewhere a locked folder would fail every write late.
bool DossierInscriptible(const std::filesystem::path& chemin)
{
    const auto dossier = chemin.has_parent_path() ? chemin.parent_path() : std::filesystem::path(".");
    return access(dossier.c_str(), W_OK) == 0;
}

std::string TexteColonne(sqlite3_stmt* requete, int colonne)
{
    const auto* texte = sqlite3_column_text(requete, colonne);
    return texte ? reinterpret_cast<const char*>(texte) : "";
}

}  // namespace

std::string CompteRendu::Description() const
{
    const std::string base = "la base de mots « " + fichier + " »";
    if (issue == Issue::LectureSeule)
        return "Impossible : " + base + " est en lecture seule ; " + NomOperation(operation) +
               " n'est pas possible.";
    if (issue != Issue::Echec) return "";
    return "Échec de " + std::string(NomOperation(operation)) + " de " + base + " : " + detail + ".";
}

CurseurMots::CurseurMots(std::unique_ptr<ApiSqlite> api) : api_(std::move(api)) {}

CurseurMots::~CurseurMots() = default;

CompteRendu CurseurMots::Ouvre(const std::filesystem::path& chemin)
{
    Ferme();
    fichier_ = chemin.filename().string();
    const int code = Connecte(chemin);
    if (code != SQLITE_OK) {
        auto rendu = Rendu(Issue::Echec, Operation::Ouverture, code);
        Ferme();
        return rendu;
    }
    lectureSeule_ = sqlite3_db_readonly(base_.get(), "main") == 1;
    return Rafraichit();
}

int CurseurMots::Connecte(const std::filesystem::path& chemin)
{
    // Without CREATE, a missing file is an error rather than a new empty database.
    const int drapeaux = DossierInscriptible(chemin) ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    sqlite3* base = nullptr;
    int code = api_->Open(chemin.c_str(), &base, drapeaux);
    base_.reset(base);  // SQLite hands out a handle even when it fails; it must be closed too
    if (code == SQLITE_OK) code = api_->BusyTimeout(base, AttenteBaseOccupeeMs);
    if (code == SQLITE_OK) code = PrepareRequetes();
    return code;
}

// Preparing them also checks that the table DICO2 and its field MOT are there.
int CurseurMots::PrepareRequetes()
{
    for (int i = 0; i < NbRequetes; ++i) {
        sqlite3_stmt* requete = nullptr;
        const int code = api_->Prepare(base_.get(), TextesRequetes[i], &requete);
        requetes_[i].reset(requete);
        if (code != SQLITE_OK) return code;
    }
    return SQLITE_OK;
}

void CurseurMots::Ferme()
{
    for (auto& requete : requetes_) requete.reset();
    base_.reset();
    courant_.reset();
    lectureSeule_ = false;
}

std::optional<std::string> CurseurMots::Courant() const
{
    if (!courant_) return std::nullopt;
    return courant_->mot;
}

CompteRendu CurseurMots::TrouvePremier(std::string_view mot)
{
    if (!base_) return NonOuverte(Operation::Lecture);
    std::optional<Enregistrement> ligne;
    int code = api_->BindText(requetes_[RqCherche].get(), 1, mot);
    if (code == SQLITE_OK) code = LitLigne(RqCherche, ligne);
    if (code == SQLITE_DONE) return Rendu(Issue::Absent, Operation::Lecture);
    if (code != SQLITE_ROW) return Rendu(Issue::Echec, Operation::Lecture, code);
    courant_ = std::move(ligne);
    return Rendu(Issue::Trouve, Operation::Lecture);
}

CompteRendu CurseurMots::Deplace(Deplacement vers)
{
    if (!base_) return NonOuverte(Operation::Lecture);
    const bool relatif = vers == Deplacement::Precedent || vers == Deplacement::Suivant;
    // Nothing to step from: start again from the first record.
    if (relatif && !courant_) vers = Deplacement::Premier;
    const auto requete = static_cast<Requete>(vers);
    int code = SQLITE_OK;
    if (relatif && courant_) code = api_->BindInt64(requetes_[requete].get(), 1, courant_->rowid);
    std::optional<Enregistrement> ligne;
    if (code == SQLITE_OK) code = LitLigne(requete, ligne);
    return FinDeplacement(vers, code, std::move(ligne));
}

// No row past an end keeps the current record; no first or last row means the table is empty.
CompteRendu CurseurMots::FinDeplacement(Deplacement vers, int code, std::optional<Enregistrement> ligne)
{
    if (code != SQLITE_ROW && code != SQLITE_DONE) return Rendu(Issue::Echec, Operation::Lecture, code);
    const bool absolu = vers == Deplacement::Premier || vers == Deplacement::Dernier;
    if (ligne || absolu) courant_ = std::move(ligne);
    return Rendu(Issue::Fait, Operation::Lecture);
}

CompteRendu CurseurMots::Ajoute(std::string_view mot)
{
    if (!base_) return NonOuverte(Operation::Ajout);
    if (lectureSeule_) return Rendu(Issue::LectureSeule, Operation::Ajout);
    int code = api_->BindText(requetes_[RqInsere].get(), 1, mot);
    if (code == SQLITE_OK) code = Ecrit(RqInsere);
    if (code != SQLITE_DONE) return Rendu(Issue::Echec, Operation::Ajout, code);
    courant_ = Enregistrement{sqlite3_last_insert_rowid(base_.get()), std::string(mot)};
    return Rendu(Issue::Fait, Operation::Ajout);
}

CompteRendu CurseurMots::Supprime()
{
    if (!base_) return NonOuverte(Operation::Suppression);
    if (lectureSeule_) return Rendu(Issue::LectureSeule, Operation::Suppression);
    if (!courant_) return Rendu(Issue::Fait, Operation::Suppression);
    int code = api_->BindInt64(requetes_[RqEfface].get(), 1, courant_->rowid);
    if (code == SQLITE_OK) code = Ecrit(RqEfface);
    if (code != SQLITE_DONE) return Rendu(Issue::Echec, Operation::Suppression, code);
    courant_.reset();
    return Rafraichit();
}

CompteRendu CurseurMots::Rafraichit()
{
    return Deplace(Deplacement::Premier);
}

// Steps a query of at most one row; SQLITE_ROW with the row, SQLITE_DONE without, or the failure.
int CurseurMots::LitLigne(Requete requete, std::optional<Enregistrement>& ligne)
{
    const RemiseAZero remise(requetes_[requete].get());
    const int code = api_->Step(remise.get());
    if (code == SQLITE_ROW)
        ligne = Enregistrement{sqlite3_column_int64(remise.get(), 0), TexteColonne(remise.get(), 1)};
    return code;
}

// Outside a transaction each write commits as its step ends; a failed one is rolled back whole.
int CurseurMots::Ecrit(Requete requete)
{
    sqlite3_stmt* ecriture = requetes_[requete].get();
    const int code = api_->Step(ecriture);
    sqlite3_reset(ecriture);
    if (code != SQLITE_DONE && !sqlite3_get_autocommit(base_.get()))
        sqlite3_exec(base_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return code;
}

CompteRendu CurseurMots::NonOuverte(Operation operation) const
{
    CompteRendu rendu = Rendu(Issue::Echec, operation);
    rendu.detail = "la base n'est pas ouverte";
    return rendu;
}

CompteRendu CurseurMots::Rendu(Issue issue, Operation operation, int code) const
{
    CompteRendu rendu{issue, operation, fichier_, ""};
    if (issue == Issue::Echec && code != SQLITE_OK) rendu.detail = Cause(base_.get(), code);
    return rendu;
}

}  // namespace dico
