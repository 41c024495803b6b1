// Tests of the game's lookup and add in the spelling checker, and of what each failure of the base does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "dictionaries/dictionnaire.h"
#include "dictionaries/mot_absent.h"
#include "tests/testkit/partie.h"
#include "tests/unit/base_verrouillee.h"
#include "tests/unit/garde_blocage.h"
#include "tests/unit/textes_moteur.h"

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StrEq;

namespace {

// AXB, ABC and A_B come before the words with pattern characters: a pattern match would find them first.
const std::vector<std::string> MotsLitteraux = {"ABRI", "AXB", "ABC", "L'EAU", "MAISON",
                                                "A*B",  "A?C", "50%", "A_B",   "ZEBU"};

// The engine's calls as they are, except a read-only open or one statement whose step fails.
class ApiEnPanne : public dico::ApiSqlite {
public:
    ApiEnPanne(bool lectureSeule, std::string requete, int code)
        : lectureSeule_(lectureSeule), requete_(std::move(requete)), code_(code) {}
    int Open(const char* chemin, sqlite3** base, int drapeaux) override {
        return ApiSqlite::Open(chemin, base, lectureSeule_ ? SQLITE_OPEN_READONLY : drapeaux);
    }
    int Step(sqlite3_stmt* requete) override {
        const bool visee = !requete_.empty() && std::string_view(sqlite3_sql(requete)).starts_with(requete_);
        return visee ? code_ : ApiSqlite::Step(requete);
    }

private:
    bool lectureSeule_;
    std::string requete_;
    int code_;
};

class MotAbsentTest : public testkit::GameTest {
protected:
    MotAbsentTest() : apiNormale_(ApiBaseMots) {}
    ~MotAbsentTest() override { ApiBaseMots = apiNormale_; }

    void Base(const std::vector<std::string>& mots) {
        fs::remove(folder() / "kvr.mdb");
        testkit::BuildDatabase(folder() / "kvr.mdb", mots);
    }
    void Panne(bool lectureSeule, const std::string& requete = "", int code = SQLITE_OK) {
        ApiBaseMots = [=] { return std::make_unique<ApiEnPanne>(lectureSeule, requete, code); };
    }
    // What the player sees once he opens the window.
    std::string Montre(const std::string& controle = "AffMot") {
        Dictionnaire->Show();
        rt::DoEvents();
        return screen().Painted("Dictionnaire." + controle).caption;
    }
    std::vector<std::string> TextesDesBoites() {
        std::vector<std::string> textes;
        for (const auto& b : screen().Boxes()) textes.push_back(b.box.text);
        return textes;
    }

private:
    std::function<std::unique_ptr<dico::ApiSqlite>()> apiNormale_;
};

// The empty word is absent without the base: the window is not even created.
TEST_F(MotAbsentTest, MotVideSansLaFenetre) {
    EXPECT_TRUE(MotAbsent(""));
    EXPECT_FALSE(Dictionnaire.Loaded());
    EXPECT_TRUE(screen().Boxes().empty());
}

// The first lookup creates the window hidden; opened later, it shows the word found and its count.
TEST_F(MotAbsentTest, PremiereRechercheCreeLaFenetreCachee) {
    EXPECT_FALSE(MotAbsent("MAISON"));
    EXPECT_TRUE(Dictionnaire.Loaded());
    EXPECT_FALSE(screen().Window("Dictionnaire").visible);
    EXPECT_FALSE(screen().OnScreen("Dictionnaire.AffMot"));
    EXPECT_EQ(Montre(), "MAISON");
    EXPECT_EQ(Montre("NbLettres"), " 6 LETTRES");
}

struct CasRecherche {
    const char* mot;
    bool absent;
    const char* montre;  // the word shown afterwards, when found
};

// Failure reports name the case rather than dump its bytes.
void PrintTo(const CasRecherche& cas, std::ostream* sortie) { *sortie << cas.mot; }

class RechercheLitterale : public MotAbsentTest, public ::testing::WithParamInterface<CasRecherche> {};

// Whole words, any case, every character literal: apostrophes and pattern characters never widen a lookup.
TEST_P(RechercheLitterale, MotEntierEtLitteral) {
    Base(MotsLitteraux);
    EXPECT_EQ(MotAbsent(GetParam().mot), GetParam().absent) << GetParam().mot;
    if (!GetParam().absent) {
        EXPECT_EQ(Montre(), GetParam().montre);
    }
    EXPECT_TRUE(screen().Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Mots, RechercheLitterale,
                         ::testing::Values(CasRecherche{"maison", false, "MAISON"}, CasRecherche{"MAISONS", true, ""},
                                           CasRecherche{"MAISO", true, ""}, CasRecherche{"L'EAU", false, "L'EAU"},
                                           CasRecherche{"L'EA", true, ""}, CasRecherche{"A*B", false, "A*B"},
                                           CasRecherche{"A*", true, ""}, CasRecherche{"A?B", true, ""},
                                           CasRecherche{"A?C", false, "A?C"}, CasRecherche{"A%", true, ""},
                                           CasRecherche{"50%", false, "50%"}, CasRecherche{"A_C", true, ""},
                                           CasRecherche{"A[X]B", true, ""}, CasRecherche{"A#B", true, ""}));

// A word added by the game is shown, found at once, and found again once the base is opened afresh.
TEST_F(MotAbsentTest, MotAjouteRetrouve) {
    ASSERT_TRUE(MotAbsent("ZOZO"));
    EXPECT_TRUE(AjouteMotBase("ZOZO").Reussi());
    EXPECT_EQ(Montre(), "ZOZO");
    EXPECT_EQ(Montre("NbLettres"), " 4 LETTRES");
    EXPECT_FALSE(MotAbsent("ZOZO"));
    rt::Unload(*Dictionnaire);
    EXPECT_FALSE(MotAbsent("zozo"));
    EXPECT_EQ(DatabaseWords().back(), "ZOZO");
}

struct CasBaseIllisible {
    const char* nom;
    std::function<void(const fs::path&)> abime;
    const char* lectureEnPanne;  // the lookup statement that fails, or none
    const char* operation;
    const char* cause;
};

void PrintTo(const CasBaseIllisible& cas, std::ostream* sortie) { *sortie << cas.nom; }

class BaseIllisible : public MotAbsentTest, public ::testing::WithParamInterface<CasBaseIllisible> {};

// A lookup that cannot be made counts as absent only once the player has read why, at each lookup.
TEST_P(BaseIllisible, DitPourquoiPuisCompteAbsent) {
    GetParam().abime(folder() / "kvr.mdb");
    if (GetParam().lectureEnPanne) Panne(false, GetParam().lectureEnPanne, SQLITE_IOERR);
    const garde::GardeBlocage garde;
    EXPECT_TRUE(MotAbsent("MAISON"));
    EXPECT_TRUE(MotAbsent("MAISON"));
    const auto message = AllOf(HasSubstr("« kvr.mdb »"), HasSubstr(GetParam().operation), HasSubstr(GetParam().cause));
    EXPECT_THAT(TextesDesBoites(), ElementsAre(message, message));
    for (const auto& b : screen().Boxes()) {
        EXPECT_EQ(b.box.icon, rt::Icon::Stop);
        EXPECT_FALSE(moteur::TexteDuMoteur(b.box.text)) << b.box.text;
    }
    EXPECT_NE(Montre(), "MAISON");
}

INSTANTIATE_TEST_SUITE_P(
    Pannes, BaseIllisible,
    ::testing::Values(CasBaseIllisible{"FichierAbsent", [](const fs::path& p) { fs::remove(p); }, nullptr,
                                       "l'ouverture", "introuvable"},
                      CasBaseIllisible{"PasUneBase",
                                       [](const fs::path& p) { std::ofstream(p) << std::string(4096, 'x'); }, nullptr,
                                       "l'ouverture", "pas une base"},
                      CasBaseIllisible{"FichierVide", [](const fs::path& p) { std::ofstream(p, std::ios::trunc); },
                                       nullptr, "l'ouverture", "ne contient pas la table attendue (DICO2"},
                      CasBaseIllisible{"SansChampMot",
                                       [](const fs::path& p) {
                                           fs::remove(p);
                                           testkit::BuildDatabase(p, {});
                                           sqlite3* base = nullptr;
                                           sqlite3_open(p.c_str(), &base);
                                           sqlite3_exec(base, "ALTER TABLE DICO2 RENAME COLUMN MOT TO MOTS", nullptr,
                                                        nullptr, nullptr);
                                           sqlite3_close(base);
                                       },
                                       nullptr, "l'ouverture", "champ MOT"},
                      CasBaseIllisible{"Tube",
                                       [](const fs::path& p) {
                                           fs::remove(p);
                                           ASSERT_EQ(mkfifo(p.c_str(), 0644), 0);
                                       },
                                       nullptr, "l'ouverture", "introuvable ou inaccessible"},
                      CasBaseIllisible{"LectureEnEchec", [](const fs::path&) {},
                                       "SELECT rowid, MOT FROM DICO2 WHERE MOT", "la lecture",
                                       "erreur de lecture ou d'écriture sur le disque"}),
    [](const auto& info) { return std::string(info.param.nom); });

// Whatever the engine answers a lookup with, the player reads French: none of its own texts reaches a box.
TEST_F(MotAbsentTest, AucunTexteDuMoteurDansUneBoite) {
    for (const int code : moteur::CodesEchec()) {
        SCOPED_TRACE(code);
        Panne(false, "SELECT rowid, MOT FROM DICO2 WHERE MOT", code);
        if (Dictionnaire.Loaded()) rt::Unload(*Dictionnaire);
        const std::size_t avant = screen().Boxes().size();
        EXPECT_TRUE(MotAbsent("MAISON"));
        ASSERT_EQ(screen().Boxes().size(), avant + 1);
        const std::string& texte = screen().Boxes().back().box.text;
        EXPECT_THAT(texte, AnyOf(HasSubstr("Échec de la lecture de la base de mots « kvr.mdb » : "),
                                 StrEq("La base de mots « kvr.mdb » a refusé de chercher le mot MAISON.")));
        EXPECT_FALSE(moteur::TexteDuMoteur(texte)) << texte;
    }
}

// A base busy when the game's first lookup opens it: the player is told; once free, the next lookup opens it.
TEST_F(MotAbsentTest, BaseOccupeeALOuvertureRouverteEnsuite) {
    const verrou::Attentes attentes(screen(), "Dictionnaire");
    {
        const verrou::Verrou verrou(folder() / "kvr.mdb");
        EXPECT_TRUE(MotAbsent("MAISON"));
    }
    EXPECT_LE(attentes.TotalMs(), dico::AttenteBaseOccupeeMs);
    EXPECT_FALSE(MotAbsent("MAISON"));
    EXPECT_THAT(TextesDesBoites(), ElementsAre(AllOf(HasSubstr("l'ouverture"), HasSubstr("base occupée"))));
    EXPECT_EQ(Montre(), "MAISON");
}

// A failing write: the game's add reports why for the game to tell, adds nothing, and the label drops the word.
TEST_F(MotAbsentTest, AjoutEnEchec) {
    Panne(false, "INSERT", SQLITE_FULL);
    const auto avant = DatabaseWords();
    ASSERT_TRUE(MotAbsent("ZOZO"));
    EXPECT_THAT(AjouteMotBase("ZOZO").Description(), AllOf(HasSubstr("l'ajout"), HasSubstr("disque plein")));
    EXPECT_TRUE(screen().Boxes().empty());
    EXPECT_EQ(DatabaseWords(), avant);
    EXPECT_NE(Montre(), "ZOZO");
    EXPECT_TRUE(MotAbsent("ZOZO"));
}

struct CasEcritureRefusee {
    const char* nom;
    bool lectureSeule;
    const char* requete;  // the write whose step fails, when the base is writable
    const char* bouton;
    const char* message;
};

void PrintTo(const CasEcritureRefusee& cas, std::ostream* sortie) { *sortie << cas.nom; }

class EcritureRefusee : public MotAbsentTest, public ::testing::WithParamInterface<CasEcritureRefusee> {};

// The window's add and delete that cannot be made say so, change nothing and never sound as done.
TEST_P(EcritureRefusee, RienNEstPerdu) {
    Panne(GetParam().lectureSeule, GetParam().requete, SQLITE_IOERR);
    screen().answerBoxes = [](const rt::MessageBoxRequest& b) {
        return b.buttons == rt::Buttons::YesNo ? rt::Answer::Yes : rt::Answer::Ok;
    };
    const auto avant = DatabaseWords();
    ASSERT_FALSE(MotAbsent("MAISON"));
    Montre();
    screen().Type("Dictionnaire.MotSaisie", "zozo", 1);
    screen().Click("Dictionnaire." + std::string(GetParam().bouton), 2);
    RunUntil(3);
    ASSERT_FALSE(screen().Boxes().empty());
    EXPECT_THAT(screen().Boxes().back().box.text, HasSubstr(GetParam().message));
    EXPECT_EQ(DatabaseWords(), avant);
    EXPECT_EQ(Montre(), "MAISON");
    EXPECT_THAT(screen().SoundNumbers(), AllOf(Not(Contains(34)), Not(Contains(44))));
    if (!GetParam().lectureSeule) return;
    for (const auto& b : screen().Boxes()) EXPECT_EQ(b.box.buttons, rt::Buttons::Ok) << "asked in vain";
}

INSTANTIATE_TEST_SUITE_P(
    Ecritures, EcritureRefusee,
    ::testing::Values(CasEcritureRefusee{"AjoutEnLectureSeule", true, "", "AjoutMot", "lecture seule ; l'ajout"},
                      CasEcritureRefusee{"SuppressionEnLectureSeule", true, "", "DelMot",
                                         "lecture seule ; la suppression"},
                      CasEcritureRefusee{"SuppressionEnEchec", false, "DELETE", "DelMot", "Échec de la suppression"}),
    [](const auto& info) { return std::string(info.param.nom); });

// A read-only base can still be searched and browsed.
TEST_F(MotAbsentTest, LectureSeuleChercheEtParcourt) {
    Panne(true);
    EXPECT_FALSE(MotAbsent("MAISON"));
    EXPECT_TRUE(MotAbsent("MAISONS"));
    Montre();
    screen().Click("Dictionnaire.KVR3Suivant", 1);
    RunUntil(2);
    EXPECT_EQ(Montre(), "OR");
    EXPECT_TRUE(screen().Boxes().empty());
}

}  // namespace
