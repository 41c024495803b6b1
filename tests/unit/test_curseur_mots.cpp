// Tests of the word-database cursor: literal lookups, browsing, add, delete, failures, locks, index use.
#include "dictionaries/curseur_mots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <numeric>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "tests/unit/garde_blocage.h"
#include "tests/unit/textes_moteur.h"

namespace fs = std::filesystem;
using dico::CompteRendu;
using dico::CurseurMots;
using dico::Deplacement;
using dico::Issue;
using dico::Operation;
using ::testing::_;
using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

// AXB, ABC and friends sit before the words with pattern characters, so a LIKE would find them first.
const std::vector<std::string> MotsFixture = {"ABRI", "ARBRE", "AXB", "ABC", "L'EAU", "MAISON",
                                              "A*B",  "A?C",   "50%", "A_B", "ZEBU"};

// Forwards every call to SQLite unless a test says otherwise; any call may come any number of times.
// The pauses of a wait for a lock are recorded, not slept, so the tests stay quick.
class ApiEspion : public dico::ApiSqlite {
public:
    ApiEspion() {
        EXPECT_CALL(*this, Prepare).Times(::testing::AnyNumber());
        EXPECT_CALL(*this, Step).Times(::testing::AnyNumber());
        ON_CALL(*this, Dort).WillByDefault([this](int ms) { pauses.push_back(ms); });
        ON_CALL(*this, Open).WillByDefault([this](auto... a) { return ApiSqlite::Open(a...); });
        ON_CALL(*this, Prepare).WillByDefault([this](auto... a) { return ApiSqlite::Prepare(a...); });
        ON_CALL(*this, BindText).WillByDefault([this](auto... a) { return ApiSqlite::BindText(a...); });
        ON_CALL(*this, BindInt64).WillByDefault([this](auto... a) { return ApiSqlite::BindInt64(a...); });
        ON_CALL(*this, Step).WillByDefault([this](auto... a) { return ApiSqlite::Step(a...); });
    }
    MOCK_METHOD(int, Open, (const char*, sqlite3**, int), (override));
    MOCK_METHOD(int, Prepare, (sqlite3*, std::string_view, sqlite3_stmt**), (override));
    MOCK_METHOD(int, BindText, (sqlite3_stmt*, int, std::string_view), (override));
    MOCK_METHOD(int, BindInt64, (sqlite3_stmt*, int, sqlite3_int64), (override));
    MOCK_METHOD(int, Step, (sqlite3_stmt*), (override));
    MOCK_METHOD(void, Dort, (int), (override));

    std::vector<int> pauses;
};

// Failure reports name the case rather than dump its bytes.
template <class Cas>
requires requires(const Cas& cas) { cas.nom; }
void PrintTo(const Cas& cas, std::ostream* sortie) { *sortie << cas.nom; }

MATCHER_P(RequeteCommencePar, debut, "") { return std::string_view(sqlite3_sql(arg)).starts_with(debut); }

// The test's own connection, to build the fixture and look behind the cursor's back.
class Connexion {
public:
    explicit Connexion(const fs::path& chemin) { sqlite3_open(chemin.c_str(), &base_); }
    ~Connexion() { sqlite3_close(base_); }
    void Execute(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(base_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    void Insere(const std::string& mot) {
        sqlite3_stmt* requete = nullptr;
        sqlite3_prepare_v2(base_, "INSERT INTO DICO2 (MOT) VALUES (?1)", -1, &requete, nullptr);
        sqlite3_bind_text(requete, 1, mot.c_str(), -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(requete), SQLITE_DONE);
        sqlite3_finalize(requete);
    }
    std::vector<std::string> Colonne(const std::string& sql, int colonne = 0) {
        std::vector<std::string> valeurs;
        sqlite3_stmt* requete = nullptr;
        sqlite3_prepare_v2(base_, sql.c_str(), -1, &requete, nullptr);
        while (sqlite3_step(requete) == SQLITE_ROW)
            valeurs.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(requete, colonne)));
        sqlite3_finalize(requete);
        return valeurs;
    }

private:
    sqlite3* base_ = nullptr;
};

class CurseurTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string modele = (fs::temp_directory_path() / "kvr_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(modele.data()), nullptr);
        dossier_ = modele;
        CreeBase(MotsFixture);
        auto api = std::make_unique<NiceMock<ApiEspion>>();
        api_ = api.get();
        curseur_ = std::make_unique<CurseurMots>(std::move(api));
    }
    void TearDown() override {
        curseur_.reset();
        fs::remove_all(dossier_);
    }

    fs::path Chemin() const { return dossier_ / "kvr.mdb"; }

    void CreeBase(const std::vector<std::string>& mots) {
        Connexion base(Chemin());
        base.Execute("CREATE TABLE DICO2 (MOT TEXT)");
        base.Execute("CREATE INDEX MOT_NOCASE ON DICO2 (MOT COLLATE NOCASE)");
        for (const auto& mot : mots) base.Insere(mot);
    }

    std::vector<std::string> Mots() { return Connexion(Chemin()).Colonne("SELECT MOT FROM DICO2 ORDER BY rowid"); }

    void Ouvre() { ASSERT_EQ(curseur_->Ouvre(Chemin()).issue, Issue::Fait); }

    fs::path dossier_;
    NiceMock<ApiEspion>* api_ = nullptr;
    std::unique_ptr<CurseurMots> curseur_;
};

// Opening makes the first record current.
TEST_F(CurseurTest, OuvreSurLePremierEnregistrement) {
    Ouvre();
    EXPECT_EQ(curseur_->Courant(), "ABRI");
    EXPECT_FALSE(curseur_->LectureSeule());
}

struct CasRecherche {
    const char* nom;
    std::string mot;
    Issue issue;
    std::string courant;  // after the lookup; ABRI is where the cursor opened
};

class Recherche : public CurseurTest, public ::testing::WithParamInterface<CasRecherche> {};

// Whole-value match ignoring case, every character literal; a miss leaves the current record alone.
TEST_P(Recherche, TrouveSeulementLeMotEntier) {
    Ouvre();
    EXPECT_EQ(curseur_->TrouvePremier(GetParam().mot).issue, GetParam().issue);
    EXPECT_EQ(curseur_->Courant(), GetParam().courant);
}

INSTANTIATE_TEST_SUITE_P(Mots, Recherche,
                         ::testing::Values(CasRecherche{"Minuscules", "maison", Issue::Trouve, "MAISON"},
                                           CasRecherche{"PlusLong", "MAISONS", Issue::Absent, "ABRI"},
                                           CasRecherche{"PlusCourt", "MAISO", Issue::Absent, "ABRI"},
                                           CasRecherche{"Apostrophe", "l'eau", Issue::Trouve, "L'EAU"},
                                           CasRecherche{"Etoile", "A*B", Issue::Trouve, "A*B"},
                                           CasRecherche{"PointDInterrogation", "A?C", Issue::Trouve, "A?C"},
                                           CasRecherche{"Pourcent", "50%", Issue::Trouve, "50%"},
                                           CasRecherche{"Souligne", "A_B", Issue::Trouve, "A_B"},
                                           CasRecherche{"PourcentAbsent", "A%B", Issue::Absent, "ABRI"},
                                           CasRecherche{"CrochetsAbsents", "A[X]B", Issue::Absent, "ABRI"},
                                           CasRecherche{"DieseAbsent", "A#B", Issue::Absent, "ABRI"},
                                           CasRecherche{"CitationPiegee", "' OR '1'='1", Issue::Absent, "ABRI"},
                                           CasRecherche{"Vide", "", Issue::Absent, "ABRI"}),
                         [](const auto& info) { return std::string(info.param.nom); });

// The lookup is a search of the NOCASE index, not a scan of the table.
TEST_F(CurseurTest, LaRechercheUtiliseLIndex) {
    std::string sqlRecherche;
    const auto estRecherche = [](std::string_view sql) { return sql.find("WHERE MOT =") != sql.npos; };
    EXPECT_CALL(*api_, Prepare(_, ::testing::Truly(estRecherche), _))
        .WillOnce([&](auto base, std::string_view sql, auto requete) {
            sqlRecherche = sql;
            return api_->ApiSqlite::Prepare(base, sql, requete);
        });
    Ouvre();
    const auto plan = Connexion(Chemin()).Colonne("EXPLAIN QUERY PLAN " + sqlRecherche, 3);
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_THAT(plan[0], HasSubstr("INDEX MOT_NOCASE (MOT=?)"));
    EXPECT_THAT(plan[0], ::testing::StartsWith("SEARCH"));
}

// The arrow bar stops at both ends and steps one record at a time in table order.
TEST_F(CurseurTest, ParcourtEtResteAuxExtremites) {
    Ouvre();
    const std::vector<std::pair<Deplacement, std::string>> etapes = {
        {Deplacement::Precedent, "ABRI"},  {Deplacement::Suivant, "ARBRE"}, {Deplacement::Suivant, "AXB"},
        {Deplacement::Precedent, "ARBRE"}, {Deplacement::Dernier, "ZEBU"},  {Deplacement::Suivant, "ZEBU"},
        {Deplacement::Precedent, "A_B"},   {Deplacement::Premier, "ABRI"}};
    for (const auto& [vers, attendu] : etapes) {
        EXPECT_EQ(curseur_->Deplace(vers).issue, Issue::Fait);
        EXPECT_EQ(curseur_->Courant(), attendu);
    }
}

// An added word is current, last in table order, and found again by this cursor and by a new one.
TEST_F(CurseurTest, AjouteUnMotDurable) {
    Ouvre();
    ASSERT_EQ(curseur_->Ajoute("ZOO").issue, Issue::Fait);
    EXPECT_EQ(curseur_->Courant(), "ZOO");
    EXPECT_EQ(Mots().back(), "ZOO");
    curseur_->Rafraichit();
    EXPECT_EQ(curseur_->TrouvePremier("ZOO").issue, Issue::Trouve);

    CurseurMots autre;
    ASSERT_EQ(autre.Ouvre(Chemin()).issue, Issue::Fait);
    EXPECT_EQ(autre.TrouvePremier("ZOO").issue, Issue::Trouve);
}

// Two copies of the game add the same word at the same moment, each having looked it up first and found it
// absent. The second add is asked while the first holds its transaction, between its check and its insert;
// it waits, then finds the word: the table holds it once, and both copies show it.
TEST_F(CurseurTest, DeuxAjoutsSimultanesStockentLeMotUneFois) {
    const garde::GardeBlocage garde(20);
    Ouvre();
    auto apiAutre = std::make_unique<NiceMock<ApiEspion>>();
    NiceMock<ApiEspion>& espionAutre = *apiAutre;
    CurseurMots autre(std::move(apiAutre));
    ASSERT_EQ(autre.Ouvre(Chemin()).issue, Issue::Fait);
    ASSERT_EQ(curseur_->TrouvePremier("ZOO").issue, Issue::Absent);
    ASSERT_EQ(autre.TrouvePremier("ZOO").issue, Issue::Absent);

    std::promise<void> premierTient, autreAttend, premierFini;
    std::future<void> tient = premierTient.get_future();
    std::future<void> attend = autreAttend.get_future();
    std::shared_future<void> fini = premierFini.get_future().share();
    EXPECT_CALL(*api_, Step(RequeteCommencePar("INSERT"))).WillOnce([&](sqlite3_stmt* insertion) {
        premierTient.set_value();
        EXPECT_EQ(attend.wait_for(std::chrono::seconds(10)), std::future_status::ready)
            << "the second add never waited for the first one's transaction";
        return api_->ApiSqlite::Step(insertion);
    });
    // The other copy's first pause for the lock lasts until the first add is over.
    ON_CALL(espionAutre, Dort).WillByDefault([&, premiere = true](int) mutable {
        if (!std::exchange(premiere, false)) return;
        autreAttend.set_value();
        fini.wait();
    });
    CompteRendu premier;
    std::thread copie([&] {
        premier = curseur_->Ajoute("ZOO");
        premierFini.set_value();
    });
    tient.wait();
    const CompteRendu second = autre.Ajoute("ZOO");
    copie.join();

    EXPECT_EQ(premier.issue, Issue::Fait);
    EXPECT_EQ(second.issue, Issue::Fait);
    const auto mots = Mots();
    EXPECT_EQ(std::count(mots.begin(), mots.end(), "ZOO"), 1);
    EXPECT_EQ(curseur_->Courant(), "ZOO");
    EXPECT_EQ(autre.Courant(), "ZOO");
}

// Two copies on one file: one's lookups hold no lock that would stop the other's add.
TEST_F(CurseurTest, DeuxCopiesSurLeMemeFichier) {
    Ouvre();
    CurseurMots autre;
    ASSERT_EQ(autre.Ouvre(Chemin()).issue, Issue::Fait);
    ASSERT_EQ(curseur_->TrouvePremier("MAISON").issue, Issue::Trouve);
    ASSERT_EQ(autre.Ajoute("ZOO").issue, Issue::Fait);
    EXPECT_EQ(curseur_->TrouvePremier("ZOO").issue, Issue::Trouve);
}

// Deleting the last record leaves the first one current.
TEST_F(CurseurTest, SupprimerLeDernierRevientAuPremier) {
    Ouvre();
    curseur_->Deplace(Deplacement::Dernier);
    ASSERT_EQ(curseur_->Supprime().issue, Issue::Fait);
    EXPECT_EQ(curseur_->Courant(), "ABRI");
    EXPECT_EQ(Mots().back(), "A_B");
}

// Emptying the table leaves no current record, a further delete does nothing, then an add is the first word.
TEST_F(CurseurTest, ToutSupprimerPuisAjouter) {
    Ouvre();
    for (std::size_t i = 0; i < MotsFixture.size(); ++i) ASSERT_EQ(curseur_->Supprime().issue, Issue::Fait);
    EXPECT_EQ(curseur_->Courant(), std::nullopt);
    EXPECT_EQ(curseur_->Supprime().issue, Issue::Fait);
    ASSERT_EQ(curseur_->Ajoute("ZOO").issue, Issue::Fait);
    EXPECT_EQ(curseur_->Courant(), "ZOO");
    EXPECT_EQ(Mots(), std::vector<std::string>{"ZOO"});
}

// An empty table opens with no current record; browsing and deleting change nothing.
TEST_F(CurseurTest, TableVide) {
    Connexion(Chemin()).Execute("DELETE FROM DICO2");
    Ouvre();
    EXPECT_EQ(curseur_->Courant(), std::nullopt);
    for (auto vers : {Deplacement::Suivant, Deplacement::Dernier, Deplacement::Precedent})
        EXPECT_EQ(curseur_->Deplace(vers).issue, Issue::Fait);
    EXPECT_EQ(curseur_->Supprime().issue, Issue::Fait);
    EXPECT_EQ(curseur_->Courant(), std::nullopt);
    EXPECT_TRUE(Mots().empty());
}

struct CasOuverture {
    const char* nom;
    std::function<void(const fs::path&)> prepare;
    const char* cause;
};

class OuvertureRatee : public CurseurTest, public ::testing::WithParamInterface<CasOuverture> {};

// A statement run on the test's own connection, as another tool would have shaped the file.
std::function<void(const fs::path&)> Sql(std::string sql) {
    return [sql](const fs::path& p) { Connexion(p).Execute(sql); };
}

struct CasForme {
    const char* nom;
    std::function<void(const fs::path&)> forme;
    std::function<CompteRendu(CurseurMots&)> action;  // none: the opening is what fails
    Issue issue;
    std::string message;
    const char* courant = nullptr;  // the record current after the action, where the case is about it
};

class FormeDeLaBase : public CurseurTest, public ::testing::WithParamInterface<CasForme> {};

// Each shape of the file gets the message that is true of it: a missing table or field, a table the game cannot
// browse, or a base that refuses the operation, naming the word; nothing is changed, and a base that only refuses
// a write can still be searched.
TEST_P(FormeDeLaBase, DitCeQuiEstVrai) {
    GetParam().forme(Chemin());
    const auto avant = Mots();
    CompteRendu rendu = curseur_->Ouvre(Chemin());
    if (GetParam().action) {
        ASSERT_EQ(rendu.issue, Issue::Fait) << rendu.Description();
        rendu = GetParam().action(*curseur_);
        if (GetParam().courant) {
            EXPECT_EQ(curseur_->Courant(), GetParam().courant);
        }
        EXPECT_EQ(curseur_->TrouvePremier("MAISON").issue, Issue::Trouve);
    }
    EXPECT_EQ(rendu.issue, GetParam().issue);
    EXPECT_EQ(rendu.Description(), GetParam().message);
    EXPECT_EQ(Mots(), avant);
}

const std::string TableAttendue =
    "Échec de l'ouverture de la base de mots « kvr.mdb » : la base de mots ne contient pas la table attendue "
    "(DICO2, avec son champ MOT).";
const std::string AjoutRefuse = "La base de mots « kvr.mdb » a refusé d'ajouter le mot ZOZO.";
const std::string EffacementRefuse = "La base de mots « kvr.mdb » a refusé d'effacer le mot ZEBU.";

CompteRendu AjouteZozo(CurseurMots& c) { return c.Ajoute("ZOZO"); }

CompteRendu SupprimeLeDernier(CurseurMots& c) {
    c.Deplace(Deplacement::Dernier);
    return c.Supprime();
}

INSTANTIATE_TEST_SUITE_P(
    Formes, FormeDeLaBase,
    ::testing::Values(
        CasForme{"SansTableDico2", Sql("DROP TABLE DICO2; CREATE TABLE DICO (MOT TEXT)"), nullptr, Issue::Echec,
                 TableAttendue},
        CasForme{"SansChampMot", Sql("ALTER TABLE DICO2 RENAME COLUMN MOT TO MOTS"), nullptr, Issue::Echec,
                 TableAttendue},
        CasForme{"FichierVide", [](const fs::path& p) { std::ofstream(p, std::ios::trunc); }, nullptr, Issue::Echec,
                 TableAttendue},
        CasForme{"PasUneBase", [](const fs::path& p) { std::ofstream(p) << std::string(4096, 'x'); }, nullptr,
                 Issue::Echec,
                 "Échec de l'ouverture de la base de mots « kvr.mdb » : ce fichier n'est pas une base de données."},
        CasForme{"SansNumerosDEnregistrement",
                 Sql("DROP TABLE DICO2; CREATE TABLE DICO2 (MOT TEXT PRIMARY KEY) WITHOUT ROWID;"
                     "INSERT INTO DICO2 VALUES ('MAISON')"),
                 nullptr, Issue::Echec,
                 "Échec de l'ouverture de la base de mots « kvr.mdb » : la table DICO2 n'a pas de numéros "
                 "d'enregistrement (WITHOUT ROWID), sans lesquels le jeu ne peut pas la parcourir."},
        CasForme{"DeclencheurDAjoutSurTableDisparue",
                 Sql("CREATE TABLE JOURNAL (MOT TEXT); CREATE TRIGGER NOTE AFTER INSERT ON DICO2 BEGIN "
                     "INSERT INTO JOURNAL VALUES (new.MOT); END; DROP TABLE JOURNAL"),
                 AjouteZozo, Issue::Refus, AjoutRefuse},
        CasForme{"DeclencheurDeSuppressionSurTableDisparue",
                 Sql("CREATE TABLE JOURNAL (MOT TEXT); CREATE TRIGGER NOTE AFTER DELETE ON DICO2 BEGIN "
                     "INSERT INTO JOURNAL VALUES (old.MOT); END; DROP TABLE JOURNAL"),
                 SupprimeLeDernier, Issue::Refus, EffacementRefuse},
        CasForme{"DeclencheurQuiIgnoreLAjout",
                 Sql("CREATE TRIGGER MUET BEFORE INSERT ON DICO2 BEGIN SELECT RAISE(IGNORE); END"), AjouteZozo,
                 Issue::Refus, AjoutRefuse, "ABRI"},
        CasForme{"DeclencheurQuiIgnoreLEffacement",
                 Sql("CREATE TRIGGER MUET BEFORE DELETE ON DICO2 BEGIN SELECT RAISE(IGNORE); END"), SupprimeLeDernier,
                 Issue::Refus, EffacementRefuse, "ZEBU"},
        CasForme{"DeclencheurQuiRefuse",
                 Sql("CREATE TRIGGER NON BEFORE INSERT ON DICO2 BEGIN SELECT RAISE(ABORT, 'no'); END"), AjouteZozo,
                 Issue::Refus, AjoutRefuse},
        CasForme{"ContrainteQuiRefuse",
                 Sql("CREATE TABLE D (MOT TEXT CHECK (MOT <> 'ZOZO')); INSERT INTO D SELECT MOT FROM DICO2;"
                     "DROP TABLE DICO2; ALTER TABLE D RENAME TO DICO2"),
                 AjouteZozo, Issue::Refus, AjoutRefuse}),
    [](const auto& info) { return std::string(info.param.nom); });

// A file that is not a usable word database fails to open, is not created, and later calls fail cleanly.
TEST_P(OuvertureRatee, SignaleLOuverture) {
    fs::remove(Chemin());
    GetParam().prepare(Chemin());
    const garde::GardeBlocage garde;
    const CompteRendu rendu = curseur_->Ouvre(Chemin());
    EXPECT_EQ(rendu.issue, Issue::Echec);
    EXPECT_EQ(rendu.operation, Operation::Ouverture);
    EXPECT_THAT(rendu.Description(), HasSubstr("l'ouverture de la base de mots « kvr.mdb »"));
    EXPECT_THAT(rendu.detail, HasSubstr(GetParam().cause));
    EXPECT_FALSE(moteur::TexteDuMoteur(rendu.Description())) << rendu.Description();
    EXPECT_EQ(curseur_->Courant(), std::nullopt);
    EXPECT_EQ(curseur_->TrouvePremier("ABRI").issue, Issue::Echec);
    EXPECT_EQ(curseur_->Ajoute("ABRI").issue, Issue::Echec);
}

INSTANTIATE_TEST_SUITE_P(
    Fichiers, OuvertureRatee,
    ::testing::Values(
        CasOuverture{"Absent", [](const fs::path&) {}, "introuvable"},
        CasOuverture{"PasUneBase", [](const fs::path& p) { std::ofstream(p) << std::string(4096, 'x'); },
                     "pas une base"},
        CasOuverture{"SansTableDico2", [](const fs::path& p) { Connexion(p).Execute("CREATE TABLE DICO (MOT TEXT)"); },
                     "DICO2"},
        CasOuverture{"SansChampMot", [](const fs::path& p) { Connexion(p).Execute("CREATE TABLE DICO2 (MOTS TEXT)"); },
                     "MOT"},
        CasOuverture{"FichierVide", [](const fs::path& p) { std::ofstream{p}; }, "table attendue"},
        CasOuverture{"Tube", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
                     "introuvable ou inaccessible"},
        CasOuverture{"Dossier", [](const fs::path& p) { fs::create_directory(p); }, "introuvable ou inaccessible"}),
    [](const auto& info) { return std::string(info.param.nom); });

// A missing file is never created by the attempt to open it.
TEST_F(CurseurTest, NeCreeJamaisLaBase) {
    fs::remove(Chemin());
    curseur_->Ouvre(Chemin());
    EXPECT_FALSE(fs::exists(Chemin()));
}

// A read-only database can be searched and browsed; add and delete are refused and change nothing.
TEST_F(CurseurTest, BaseEnLectureSeule) {
    ON_CALL(*api_, Open).WillByDefault([this](const char* chemin, sqlite3** base, int) {
        return api_->ApiSqlite::Open(chemin, base, SQLITE_OPEN_READONLY);
    });
    Ouvre();
    EXPECT_TRUE(curseur_->LectureSeule());
    EXPECT_EQ(curseur_->TrouvePremier("MAISON").issue, Issue::Trouve);
    EXPECT_EQ(curseur_->Deplace(Deplacement::Suivant).issue, Issue::Fait);
    const CompteRendu ajout = curseur_->Ajoute("ZOO");
    EXPECT_EQ(ajout.issue, Issue::LectureSeule);
    EXPECT_THAT(ajout.Description(), HasSubstr("lecture seule"));
    EXPECT_EQ(curseur_->Supprime().issue, Issue::LectureSeule);
    EXPECT_EQ(Mots(), MotsFixture);
}

struct CasPanne {
    const char* nom;
    const char* requete;  // the statement whose step fails
    std::function<CompteRendu(CurseurMots&)> action;
    Operation operation;
};

class Panne : public CurseurTest, public ::testing::WithParamInterface<CasPanne> {};

// A failing step is reported as such, never as done; the table and the current record stay as they were.
TEST_P(Panne, SignaleEtNePerdRien) {
    Ouvre();
    curseur_->TrouvePremier("MAISON");
    EXPECT_CALL(*api_, Step(RequeteCommencePar(GetParam().requete))).WillOnce(Return(SQLITE_IOERR));
    const CompteRendu rendu = GetParam().action(*curseur_);
    EXPECT_EQ(rendu.issue, Issue::Echec);
    EXPECT_EQ(rendu.operation, GetParam().operation);
    EXPECT_FALSE(rendu.Description().empty());
    EXPECT_EQ(curseur_->Courant(), "MAISON");
    EXPECT_EQ(Mots(), MotsFixture);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, Panne,
    ::testing::Values(
        CasPanne{"Ajout", "INSERT", [](CurseurMots& c) { return c.Ajoute("ZOO"); }, Operation::Ajout},
        CasPanne{"Suppression", "DELETE", [](CurseurMots& c) { return c.Supprime(); }, Operation::Suppression},
        CasPanne{"Recherche", "SELECT", [](CurseurMots& c) { return c.TrouvePremier("ABRI"); }, Operation::Lecture},
        CasPanne{"Parcours", "SELECT", [](CurseurMots& c) { return c.Deplace(Deplacement::Suivant); },
                 Operation::Lecture}),
    [](const auto& info) { return std::string(info.param.nom); });

// After a failed add the cursor still works: the next add goes through once.
TEST_F(CurseurTest, UnAjoutRateNeBloquePasLeSuivant) {
    Ouvre();
    EXPECT_CALL(*api_, Step(RequeteCommencePar("INSERT"))).WillOnce(Return(SQLITE_FULL)).WillRepeatedly([this](auto r) {
        return api_->ApiSqlite::Step(r);
    });
    EXPECT_THAT(curseur_->Ajoute("ZOO").Description(), HasSubstr("disque plein"));
    ASSERT_EQ(curseur_->Ajoute("ZOO").issue, Issue::Fait);
    const auto mots = Mots();
    EXPECT_EQ(std::count(mots.begin(), mots.end(), "ZOO"), 1);
}

// Every failure code of the engine, at opening or at a lookup, is told in French, as a failure or a refusal of the
// base, without the engine's words.
TEST_F(CurseurTest, ChaqueEchecEnFrancais) {
    for (const int code : moteur::CodesEchec()) {
        SCOPED_TRACE(code);
        Ouvre();
        EXPECT_CALL(*api_, Step(RequeteCommencePar("SELECT rowid, MOT FROM DICO2 WHERE MOT"))).WillOnce(Return(code));
        const CompteRendu lecture = curseur_->TrouvePremier("MAISON");
        EXPECT_CALL(*api_, Prepare).WillOnce(Return(code));
        const CompteRendu ouverture = curseur_->Ouvre(Chemin());
        for (const CompteRendu& rendu : {lecture, ouverture}) {
            EXPECT_FALSE(rendu.Reussi());
            EXPECT_THAT(rendu.Description(), AnyOf(HasSubstr("de la base de mots « kvr.mdb » : "),
                                                   HasSubstr("La base de mots « kvr.mdb » a refusé ")));
            EXPECT_FALSE(moteur::TexteDuMoteur(rendu.Description())) << rendu.Description();
        }
        ::testing::Mock::VerifyAndClearExpectations(api_);
    }
}

// Two copies: A shows the last word; B deletes it and adds one that takes its row number. A's delete removes
// neither, says so, and shows the table afresh.
TEST_F(CurseurTest, NeSupprimeQueLeMotMontre) {
    Ouvre();
    curseur_->Deplace(Deplacement::Dernier);
    ASSERT_EQ(curseur_->Courant(), "ZEBU");
    CurseurMots autre;
    ASSERT_EQ(autre.Ouvre(Chemin()).issue, Issue::Fait);
    autre.Deplace(Deplacement::Dernier);
    ASSERT_EQ(autre.Supprime().issue, Issue::Fait);
    ASSERT_EQ(autre.Ajoute("ZOZO").issue, Issue::Fait);
    ASSERT_EQ(Connexion(Chemin()).Colonne("SELECT rowid FROM DICO2 WHERE MOT = 'ZOZO'"),
              std::vector<std::string>{std::to_string(MotsFixture.size())});

    const CompteRendu rendu = curseur_->Supprime();
    EXPECT_EQ(rendu.issue, Issue::Perime);
    EXPECT_EQ(rendu.operation, Operation::Suppression);
    EXPECT_THAT(rendu.Description(), AllOf(HasSubstr("Rien n'a été effacé"), HasSubstr("ZEBU"), HasSubstr("kvr.mdb")));
    EXPECT_EQ(Mots().back(), "ZOZO");
    EXPECT_EQ(Mots().size(), MotsFixture.size());
    EXPECT_EQ(curseur_->Courant(), "ABRI");
}

struct CasPerime {
    const char* nom;
    std::string sql;  // what the other copy did to the record shown, ZEBU
};

class EnregistrementChange : public CurseurTest, public ::testing::WithParamInterface<CasPerime> {};

// A record shown but since deleted, or given another word, is not deleted: the table stays as the other left it.
TEST_P(EnregistrementChange, RienNEstEfface) {
    Ouvre();
    curseur_->Deplace(Deplacement::Dernier);
    Connexion(Chemin()).Execute(GetParam().sql);
    const auto avant = Mots();
    EXPECT_EQ(curseur_->Supprime().issue, Issue::Perime);
    EXPECT_EQ(Mots(), avant);
    EXPECT_EQ(curseur_->Courant(), "ABRI");
}

INSTANTIATE_TEST_SUITE_P(Changements, EnregistrementChange,
                         ::testing::Values(CasPerime{"Efface", "DELETE FROM DICO2 WHERE MOT = 'ZEBU'"},
                                           CasPerime{"Modifie", "UPDATE DICO2 SET MOT = 'ZEBUS' WHERE MOT = 'ZEBU'"},
                                           CasPerime{"CasseChangee",
                                                     "UPDATE DICO2 SET MOT = 'zebu' WHERE MOT = 'ZEBU'"}),
                         [](const auto& info) { return std::string(info.param.nom); });

// A record without a word (from some other tool) shows empty and can still be deleted.
TEST_F(CurseurTest, SupprimeUnEnregistrementSansMot) {
    Connexion(Chemin()).Execute("INSERT INTO DICO2 (MOT) VALUES (NULL)");
    Ouvre();
    curseur_->Deplace(Deplacement::Dernier);
    ASSERT_EQ(curseur_->Courant(), "");
    EXPECT_EQ(curseur_->Supprime().issue, Issue::Fait);
    EXPECT_EQ(Mots(), MotsFixture);
}

struct CasVerrou {
    const char* nom;
    std::function<CompteRendu(CurseurMots&, const fs::path&)> action;
    Operation operation;
};

class BaseVerrouillee : public CurseurTest, public ::testing::WithParamInterface<CasVerrou> {};

// Another connection holding the file: each operation waits at most the stated time, says when it starts and
// stops waiting, then fails as busy without guessing who holds the file; once free, the same operation goes through.
TEST_P(BaseVerrouillee, AttendPeuPuisDitOccupee) {
    static_assert(dico::AttenteBaseOccupeeMs <= 1000);
    Ouvre();
    std::vector<bool> signaux;
    curseur_->SurAttente([&](bool attente) { signaux.push_back(attente); });
    Connexion verrou(Chemin());
    verrou.Execute("BEGIN EXCLUSIVE");
    api_->pauses.clear();

    const CompteRendu rendu = GetParam().action(*curseur_, Chemin());
    EXPECT_EQ(rendu.issue, Issue::Occupee);
    EXPECT_EQ(rendu.operation, GetParam().operation);
    EXPECT_THAT(rendu.Description(), AllOf(HasSubstr("base occupée"), Not(HasSubstr("copie"))));
    const int attendu = std::accumulate(api_->pauses.begin(), api_->pauses.end(), 0);
    EXPECT_GT(attendu, 0);
    EXPECT_LE(attendu, dico::AttenteBaseOccupeeMs);
    EXPECT_THAT(signaux, ElementsAre(true, false));

    verrou.Execute("ROLLBACK");
    EXPECT_EQ(Mots(), MotsFixture);
    EXPECT_TRUE(GetParam().action(*curseur_, Chemin()).Reussi());
}

INSTANTIATE_TEST_SUITE_P(
    Operations, BaseVerrouillee,
    ::testing::Values(
        CasVerrou{"Ouverture", [](CurseurMots& c, const fs::path& p) { return c.Ouvre(p); }, Operation::Ouverture},
        CasVerrou{"Recherche", [](CurseurMots& c, const fs::path&) { return c.TrouvePremier("MAISON"); },
                  Operation::Lecture},
        CasVerrou{"Parcours", [](CurseurMots& c, const fs::path&) { return c.Deplace(Deplacement::Suivant); },
                  Operation::Lecture},
        CasVerrou{"Ajout", [](CurseurMots& c, const fs::path&) { return c.Ajoute("ZOO"); }, Operation::Ajout},
        CasVerrou{"Suppression", [](CurseurMots& c, const fs::path&) { return c.Supprime(); }, Operation::Suppression}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
