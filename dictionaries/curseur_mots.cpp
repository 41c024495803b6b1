// The one record cursor over the word database "kvr.mdb": a current record, find, browse, add, delete.
#include "dictionaries/curseur_mots.h"

#include <unistd.h>

#include <algorithm>

#include "dictionaries/fichier_ordinaire.h"

namespace dico {

namespace {

// Short pauses first: another copy's write holds the file for a few milliseconds only.
constexpr std::array<int, 7> PausesMs = {1, 2, 5, 10, 20, 50, 100};

// In the order of CurseurMots::Requete.
constexpr std::array<std::string_view, 10> TextesRequetes = {
    "SELECT rowid, MOT FROM DICO2 ORDER BY rowid LIMIT 1",
    "SELECT rowid, MOT FROM DICO2 WHERE rowid < ?1 ORDER BY rowid DESC LIMIT 1",
    "SELECT rowid, MOT FROM DICO2 WHERE rowid > ?1 ORDER BY rowid LIMIT 1",
    "SELECT rowid, MOT FROM DICO2 ORDER BY rowid DESC LIMIT 1",
    // Equality, not LIKE: every character of the word stands for itself; NOCASE rides the index.
    "SELECT rowid, MOT FROM DICO2 WHERE MOT = ?1 COLLATE NOCASE ORDER BY rowid LIMIT 1",
    "SELECT rowid, MOT FROM DICO2 WHERE rowid = ?1",
    // The write lock from the start: another copy's add waits here, not between our check and our insert.
    "BEGIN IMMEDIATE",
    "INSERT INTO DICO2 (MOT) VALUES (?1)",
    "COMMIT",
    // The word too: SQLite gives a deleted last row's number to the next word added, maybe by another copy.
    "DELETE FROM DICO2 WHERE rowid = ?1 AND COALESCE(CAST(MOT AS TEXT), '') = ?2",
};

// A statement left mid-way would hold a read lock and block the other copy's writes.
struct RemetAZero {
    void operator()(sqlite3_stmt* requete) const { sqlite3_reset(requete); }
};
using RemiseAZero = std::unique_ptr<sqlite3_stmt, RemetAZero>;

const char* NomOperation(Operation operation) {
    switch (operation) {
        case Operation::Ouverture: return "l'ouverture";
        case Operation::Lecture: return "la lecture";
        case Operation::Ajout: return "l'ajout";
        case Operation::Suppression: return "la suppression";
    }
    return "";
}

bool EstOccupee(int code) { return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED; }

// The engine finding fault with one of our fixed statements, or a rule of the base's own refusing it.
bool EstRefus(int code) {
    const int primaire = code & 0xff;
    return primaire == SQLITE_ERROR || primaire == SQLITE_SCHEMA || primaire == SQLITE_CONSTRAINT;
}

// What the player was doing, as the refusal names it.
std::string ActeRefuse(Operation operation, const std::string& mot) {
    const std::string leMot = mot.empty() ? "ce mot" : "le mot " + mot;
    switch (operation) {
        case Operation::Ouverture: return "de s'ouvrir";
        case Operation::Lecture: return mot.empty() ? "de lire ses mots" : "de chercher " + leMot;
        case Operation::Ajout: return "d'ajouter " + leMot;
        case Operation::Suppression: return "d'effacer " + leMot;
    }
    return "";
}

// Every failure in the player's language: the engine's own words are English.
std::string Cause(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "base occupée, réessayez dans un instant";
        case SQLITE_CANTOPEN: return "fichier introuvable ou inaccessible";
        case SQLITE_PERM:
        case SQLITE_AUTH: return "accès au fichier refusé";
        case SQLITE_READONLY: return "base en lecture seule";
        case SQLITE_FULL: return "disque plein";
        case SQLITE_IOERR: return "erreur de lecture ou d'écriture sur le disque";
        case SQLITE_CORRUPT: return "base endommagée";
        case SQLITE_NOTADB: return "ce fichier n'est pas une base de données";
        case SQLITE_NOMEM: return "mémoire insuffisante";
        case SQLITE_TOOBIG: return "mot trop long pour la base";
        case SQLITE_NOLFS: return "fichier trop grand pour ce système";
    }
    return "erreur inattendue du moteur de base de données (code " + std::to_string(code) + ")";
}

// As root every folder looks writable; elsewhere a locked folder would fail every write late.
bool DossierInscriptible(const std::filesystem::path& chemin) {
    const auto dossier = chemin.has_parent_path() ? chemin.parent_path() : std::filesystem::path(".");
    return access(dossier.c_str(), W_OK) == 0;
}

// All its bytes, as the delete compares them with the record's.
std::string TexteColonne(sqlite3_stmt* requete, int colonne) {
    const auto* texte = reinterpret_cast<const char*>(sqlite3_column_text(requete, colonne));
    return texte ? std::string(texte, static_cast<std::size_t>(sqlite3_column_bytes(requete, colonne))) : "";
}

}  // namespace

std::string CompteRendu::Description() const {
    const std::string base = "la base de mots « " + fichier + " »";
    if (Reussi()) return "";
    if (issue == Issue::LectureSeule)
        return "Impossible : " + base + " est en lecture seule ; " + NomOperation(operation) + " n'est pas possible.";
    if (issue == Issue::Perime)
        return "Rien n'a été effacé : le mot " + detail + " a été supprimé ou modifié entre-temps dans " + base + ".";
    if (issue == Issue::Refus) return "L" + base.substr(1) + " a refusé " + ActeRefuse(operation, detail) + ".";
    return "Échec de " + std::string(NomOperation(operation)) + " de " + base + " : " + detail + ".";
}

std::string CompteRendu::Cause() const {
    return issue == Issue::Refus ? "elle a refusé " + ActeRefuse(operation, detail) : detail;
}

// One operation of the player's, its steps included: the waits of all its steps add up to the limit, and the
// hourglass, once shown, goes when the operation ends.
class CurseurMots::Patience {
public:
    explicit Patience(CurseurMots& curseur) : c_(curseur) {
        if (c_.profondeur_++ == 0) c_.attenduMs_ = 0;
    }
    ~Patience() {
        if (--c_.profondeur_ > 0 || !c_.enAttente_) return;
        c_.enAttente_ = false;
        if (c_.signal_) c_.signal_(false);
    }
    Patience(const Patience&) = delete;
    Patience& operator=(const Patience&) = delete;

private:
    CurseurMots& c_;
};

CurseurMots::CurseurMots(std::unique_ptr<ApiSqlite> api) : api_(std::move(api)) {}

CurseurMots::~CurseurMots() = default;

// SQLite asks each time the file is locked; 0 gives up, and the step fails as busy.
int CurseurMots::Occupee(void* curseur, int fois) {
    auto& c = *static_cast<CurseurMots*>(curseur);
    if (c.attenduMs_ >= AttenteBaseOccupeeMs) return 0;
    if (!c.enAttente_) {
        c.enAttente_ = true;
        if (c.signal_) c.signal_(true);
    }
    const int pause =
        std::min(PausesMs[std::min<std::size_t>(fois, PausesMs.size() - 1)], AttenteBaseOccupeeMs - c.attenduMs_);
    c.api_->Dort(pause);
    c.attenduMs_ += pause;
    return 1;
}

CompteRendu CurseurMots::Ouvre(const std::filesystem::path& chemin) {
    const Patience patience(*this);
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

int CurseurMots::Connecte(const std::filesystem::path& chemin) {
    // SQLite opens the file itself, and would wait for ever on a pipe: look before, and again once it is open.
    if (AutreQuUnFichier(chemin)) return SQLITE_CANTOPEN;
    // Without CREATE, a missing file is an error rather than a new empty database.
    const int drapeaux = DossierInscriptible(chemin) ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    sqlite3* base = nullptr;
    int code = api_->Open(chemin.c_str(), &base, drapeaux);
    base_.reset(base);  // SQLite hands out a handle even when it fails; it must be closed too
    if (code == SQLITE_OK && AutreQuUnFichier(chemin)) code = SQLITE_CANTOPEN;
    if (code == SQLITE_OK) sqlite3_busy_handler(base, &CurseurMots::Occupee, this);
    if (code == SQLITE_OK) code = PrepareLectures();
    return code;
}

// Preparing them also checks that the table DICO2 and its field MOT are there. The writes wait until they are
// needed: a base that refuses them (a trigger naming a table since dropped) can still be searched and browsed.
int CurseurMots::PrepareLectures() {
    for (int i = 0; i < NbLectures; ++i)
        if (const int code = Prepare(static_cast<Requete>(i)); code != SQLITE_OK) return code;
    return SQLITE_OK;
}

int CurseurMots::Prepare(Requete requete) {
    if (requetes_[requete]) return SQLITE_OK;
    sqlite3_stmt* prete = nullptr;
    const int code = api_->Prepare(base_.get(), TextesRequetes[requete], &prete);
    requetes_[requete].reset(prete);
    return code;
}

void CurseurMots::Ferme() {
    for (auto& requete : requetes_) requete.reset();
    base_.reset();
    courant_.reset();
    lectureSeule_ = false;
}

std::optional<std::string> CurseurMots::Courant() const {
    if (!courant_) return std::nullopt;
    return courant_->mot;
}

CompteRendu CurseurMots::TrouvePremier(std::string_view mot) {
    const Patience patience(*this);
    if (!base_) return NonOuverte(Operation::Lecture);
    std::optional<Enregistrement> ligne;
    int code = api_->BindText(requetes_[RqCherche].get(), 1, mot);
    if (code == SQLITE_OK) code = LitLigne(RqCherche, ligne);
    if (code == SQLITE_DONE) return Rendu(Issue::Absent, Operation::Lecture);
    if (code != SQLITE_ROW) return Rendu(Issue::Echec, Operation::Lecture, code, mot);
    courant_ = std::move(ligne);
    return Rendu(Issue::Trouve, Operation::Lecture);
}

CompteRendu CurseurMots::Deplace(Deplacement vers) {
    const Patience patience(*this);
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
CompteRendu CurseurMots::FinDeplacement(Deplacement vers, int code, std::optional<Enregistrement> ligne) {
    if (code != SQLITE_ROW && code != SQLITE_DONE) return Rendu(Issue::Echec, Operation::Lecture, code);
    const bool absolu = vers == Deplacement::Premier || vers == Deplacement::Dernier;
    if (ligne || absolu) courant_ = std::move(ligne);
    return Rendu(Issue::Fait, Operation::Lecture);
}

CompteRendu CurseurMots::Ajoute(std::string_view mot) {
    const Patience patience(*this);
    if (!base_) return NonOuverte(Operation::Ajout);
    if (lectureSeule_) return Rendu(Issue::LectureSeule, Operation::Ajout);
    std::optional<Enregistrement> leMot;
    const int code = AjouteSiAbsent(mot, leMot);
    if (code != SQLITE_DONE) {
        Annule();
        return Rendu(Issue::Echec, Operation::Ajout, code, mot);
    }
    if (!leMot) return Rendu(Issue::Refus, Operation::Ajout, SQLITE_OK, mot);
    courant_ = std::move(leMot);
    return Rendu(Issue::Fait, Operation::Ajout);
}

// The check and the insert in one write transaction, so that a word is stored once: another copy adding the
// same word at the same moment waits for this one to commit, then finds it. SQLITE_DONE once committed; the
// word's record, found or stored, unless a rule of the base's own dropped the row without a word.
int CurseurMots::AjouteSiAbsent(std::string_view mot, std::optional<Enregistrement>& leMot) {
    int code = Prepare(RqInsere);
    if (code == SQLITE_OK) code = Ecrit(RqDebut);
    if (code == SQLITE_DONE) code = api_->BindText(requetes_[RqCherche].get(), 1, mot);
    if (code == SQLITE_OK) code = LitLigne(RqCherche, leMot);
    if (code == SQLITE_DONE) code = api_->BindText(requetes_[RqInsere].get(), 1, mot);
    if (code == SQLITE_OK) code = Ecrit(RqInsere);
    if (code == SQLITE_DONE && sqlite3_changes(base_.get()) == 1)
        leMot = Enregistrement{sqlite3_last_insert_rowid(base_.get()), std::string(mot)};
    if (code == SQLITE_ROW || code == SQLITE_DONE) code = Ecrit(RqValide);
    return code;
}

CompteRendu CurseurMots::Supprime() {
    const Patience patience(*this);
    if (!base_) return NonOuverte(Operation::Suppression);
    if (lectureSeule_) return Rendu(Issue::LectureSeule, Operation::Suppression);
    if (!courant_) return Rendu(Issue::Fait, Operation::Suppression);
    int code = Prepare(RqEfface);
    sqlite3_stmt* efface = requetes_[RqEfface].get();
    if (code == SQLITE_OK) code = api_->BindInt64(efface, 1, courant_->rowid);
    if (code == SQLITE_OK) code = api_->BindText(efface, 2, courant_->mot);
    if (code == SQLITE_OK) code = Ecrit(RqEfface);
    if (code != SQLITE_DONE) return Rendu(Issue::Echec, Operation::Suppression, code, courant_->mot);
    if (sqlite3_changes(base_.get()) == 0) return RienEfface();
    courant_.reset();
    return Rafraichit();
}

// Nothing deleted: the record shown still there means a rule of the base's own kept it; otherwise it went or
// changed meanwhile, and the player sees the table as it now stands.
CompteRendu CurseurMots::RienEfface() {
    std::optional<Enregistrement> ligne;
    int code = api_->BindInt64(requetes_[RqRelit].get(), 1, courant_->rowid);
    if (code == SQLITE_OK) code = LitLigne(RqRelit, ligne);
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        return Rendu(Issue::Echec, Operation::Suppression, code, courant_->mot);
    if (ligne && ligne->mot == courant_->mot) return Rendu(Issue::Refus, Operation::Suppression, SQLITE_OK, ligne->mot);
    const std::string montre = std::move(courant_->mot);
    courant_.reset();
    Rafraichit();
    return Rendu(Issue::Perime, Operation::Suppression, SQLITE_OK, montre);
}

CompteRendu CurseurMots::Rafraichit() { return Deplace(Deplacement::Premier); }

// Steps a query of at most one row; SQLITE_ROW with the row, SQLITE_DONE without, or the failure.
int CurseurMots::LitLigne(Requete requete, std::optional<Enregistrement>& ligne) {
    const RemiseAZero remise(requetes_[requete].get());
    const int code = api_->Step(remise.get());
    if (code == SQLITE_ROW)
        ligne = Enregistrement{sqlite3_column_int64(remise.get(), 0), TexteColonne(remise.get(), 1)};
    return code;
}

// Outside a transaction each write commits as its step ends; a failed one is rolled back whole.
int CurseurMots::Ecrit(Requete requete) {
    int code = Prepare(requete);
    if (code != SQLITE_OK) return code;
    sqlite3_stmt* ecriture = requetes_[requete].get();
    code = api_->Step(ecriture);
    sqlite3_reset(ecriture);
    if (code != SQLITE_DONE) Annule();
    return code;
}

// A transaction left open would hold the write lock and keep every other copy from writing.
void CurseurMots::Annule() {
    if (!sqlite3_get_autocommit(base_.get())) sqlite3_exec(base_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

// Which of the things our statements need the file lacks, if any.
CurseurMots::Forme CurseurMots::FormeDeLaBase() const {
    const auto manque = [this](const char* colonne) {
        return sqlite3_table_column_metadata(base_.get(), "main", "DICO2", colonne, nullptr, nullptr, nullptr, nullptr,
                                             nullptr) == SQLITE_ERROR;
    };
    if (manque("MOT")) return Forme::SansTableOuChamp;
    if (manque("rowid")) return Forme::SansNumeros;
    return Forme::Attendue;
}

CompteRendu CurseurMots::NonOuverte(Operation operation) const {
    CompteRendu rendu = Rendu(Issue::Echec, operation);
    rendu.detail = "la base n'est pas ouverte";
    return rendu;
}

// Our statements are fixed: the engine finding fault with one means the file lacks what they need; with all of
// it there, the base refused the operation by a rule of its own.
CompteRendu CurseurMots::Rendu(Issue issue, Operation operation, int code, std::string_view mot) const {
    CompteRendu rendu{issue, operation, fichier_, code == SQLITE_OK ? "" : Cause(code)};
    if (issue == Issue::Refus || issue == Issue::Perime) rendu.detail = mot;
    if (issue != Issue::Echec) return rendu;
    if (EstOccupee(code)) rendu.issue = Issue::Occupee;
    if (!EstRefus(code)) return rendu;
    switch (FormeDeLaBase()) {
        case Forme::SansTableOuChamp:
            rendu.detail = "la base de mots ne contient pas la table attendue (DICO2, avec son champ MOT)";
            break;
        case Forme::SansNumeros:
            rendu.detail =
                "la table DICO2 n'a pas de numéros d'enregistrement (WITHOUT ROWID), sans lesquels le jeu "
                "ne peut pas la parcourir";
            break;
        case Forme::Attendue:
            rendu.issue = Issue::Refus;
            rendu.detail = mot;
            break;
    }
    return rendu;
}

}  // namespace dico
