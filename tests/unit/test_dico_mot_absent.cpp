// Tests of the game's lookup and add in the spelling checker, and of what each failure of the base does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "dictionaries/dictionnaire.h"
#include "dictionaries/mot_absent.h"
#include "tests/testkit/partie.h"
#include "tests/unit/base_en_panne.h"
#include "tests/unit/base_verrouillee.h"
#include "tests/unit/garde_blocage.h"
#include "tests/unit/textes_moteur.h"

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StrEq;

namespace {

// AXB, ABC and A_B come before the words with pattern characters: a pattern match would find them first.
const std::vector<std::string> MotsLitteraux = {"ABRI", "AXB", "ABC", "L'EAU", "MAISON",
                                                "A*B",  "A?C", "50%", "A_B",   "ZEBU"};

class MotAbsentTest : public testkit::GameTest {
protected:
    void Base(const std::vector<std::string>& mots) {
        fs::remove(folder() / "kvr.mdb");
        testkit::BuildDatabase(folder() / "kvr.mdb", mots);
    }
    void Panne(bool lectureSeule, const std::string& requete = "", int code = SQLITE_OK) {
        panne_.reset();
        panne_.emplace(lectureSeule, requete, code);
    }
    static Verdict Verdit(const std::string& mot) { return MotAbsent(mot).verdict; }
    // What the player sees once he opens the window.
    std::string Montre(const std::string& controle = "AffMot") {
        Dictionnaire->Show();
        rt::DoEvents();
        return screen().Painted("Dictionnaire." + controle).caption;
    }

private:
    std::optional<panne::MoteurEnPanne> panne_;
};

// The empty word is absent without the base: the window is not even created.
TEST_F(MotAbsentTest, MotVideSansLaFenetre) {
    EXPECT_EQ(Verdit(""), Verdict::Absent);
    EXPECT_FALSE(Dictionnaire.Loaded());
    EXPECT_TRUE(screen().Boxes().empty());
}

// The first lookup creates the window hidden; opened later, it shows the word found and its count.
TEST_F(MotAbsentTest, PremiereRechercheCreeLaFenetreCachee) {
    EXPECT_EQ(Verdit("MAISON"), Verdict::Present);
    EXPECT_TRUE(Dictionnaire.Loaded());
    EXPECT_FALSE(screen().Window("Dictionnaire").visible);
    EXPECT_FALSE(screen().OnScreen("Dictionnaire.AffMot"));
    EXPECT_EQ(Montre(), "MAISON");
    EXPECT_EQ(Montre("NbLettres"), " 6 LETTRES");
}

struct CasRecherche {
    const char* mot;
    Verdict verdict;
    const char* montre;  // the word shown afterwards, when found
};

// Failure reports name the case rather than dump its bytes.
void PrintTo(const CasRecherche& cas, std::ostream* sortie) { *sortie << cas.mot; }

class RechercheLitterale : public MotAbsentTest, public ::testing::WithParamInterface<CasRecherche> {};

// Whole words, any case, every character literal: apostrophes and pattern characters never widen a lookup.
TEST_P(RechercheLitterale, MotEntierEtLitteral) {
    Base(MotsLitteraux);
    EXPECT_EQ(Verdit(GetParam().mot), GetParam().verdict) << GetParam().mot;
    if (GetParam().verdict == Verdict::Present) {
        EXPECT_EQ(Montre(), GetParam().montre);
    }
    EXPECT_TRUE(screen().Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Mots, RechercheLitterale,
                         ::testing::Values(CasRecherche{"maison", Verdict::Present, "MAISON"}, CasRecherche{"MAISONS", Verdict::Absent, ""},
                                           CasRecherche{"MAISO", Verdict::Absent, ""}, CasRecherche{"L'EAU", Verdict::Present, "L'EAU"},
                                           CasRecherche{"L'EA", Verdict::Absent, ""}, CasRecherche{"A*B", Verdict::Present, "A*B"},
                                           CasRecherche{"A*", Verdict::Absent, ""}, CasRecherche{"A?B", Verdict::Absent, ""},
                                           CasRecherche{"A?C", Verdict::Present, "A?C"}, CasRecherche{"A%", Verdict::Absent, ""},
                                           CasRecherche{"50%", Verdict::Present, "50%"}, CasRecherche{"A_C", Verdict::Absent, ""},
                                           CasRecherche{"A[X]B", Verdict::Absent, ""}, CasRecherche{"A#B", Verdict::Absent, ""}));

// A word added by the game is shown, found at once, and found again once the base is opened afresh.
TEST_F(MotAbsentTest, MotAjouteRetrouve) {
    ASSERT_EQ(Verdit("ZOZO"), Verdict::Absent);
    EXPECT_TRUE(AjouteMotBase("ZOZO").Reussi());
    EXPECT_EQ(Montre(), "ZOZO");
    EXPECT_EQ(Montre("NbLettres"), " 4 LETTRES");
    EXPECT_EQ(Verdit("ZOZO"), Verdict::Present);
    rt::Unload(*Dictionnaire);
    EXPECT_EQ(Verdit("zozo"), Verdict::Present);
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

// A lookup that cannot be made is never an answer: each one says that the word could not be checked and why, in
// French, and shows nothing itself, since the game tells it with the word.
TEST_P(BaseIllisible, NonVerifieEtDitPourquoi) {
    GetParam().abime(folder() / "kvr.mdb");
    if (GetParam().lectureEnPanne) Panne(false, GetParam().lectureEnPanne, SQLITE_IOERR);
    const garde::GardeBlocage garde;
    for (int fois = 0; fois < 2; ++fois) {
        const Consultation consultation = MotAbsent("MAISON");
        EXPECT_EQ(consultation.verdict, Verdict::NonVerifie);
        EXPECT_EQ(consultation.echec.fichier, "kvr.mdb");
        EXPECT_THAT(consultation.echec.Description(), HasSubstr(GetParam().operation));
        EXPECT_THAT(consultation.echec.Cause(), HasSubstr(GetParam().cause));
        EXPECT_FALSE(moteur::TexteDuMoteur(consultation.echec.Cause())) << consultation.echec.Cause();
    }
    EXPECT_TRUE(screen().Boxes().empty());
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

// Whatever the engine answers a lookup with, the word is not checked and the cause the player will read is French:
// none of the engine's own texts.
TEST_F(MotAbsentTest, AucunTexteDuMoteurDansLaCause) {
    for (const int code : moteur::CodesEchec()) {
        SCOPED_TRACE(code);
        Panne(false, "SELECT rowid, MOT FROM DICO2 WHERE MOT", code);
        if (Dictionnaire.Loaded()) rt::Unload(*Dictionnaire);
        const Consultation consultation = MotAbsent("MAISON");
        EXPECT_EQ(consultation.verdict, Verdict::NonVerifie);
        EXPECT_THAT(consultation.echec.Description(),
                    AnyOf(HasSubstr("Échec de la lecture de la base de mots « kvr.mdb » : "),
                          StrEq("La base de mots « kvr.mdb » a refusé de chercher le mot MAISON.")));
        EXPECT_THAT(consultation.echec.Cause(), Not(::testing::IsEmpty()));
        EXPECT_FALSE(moteur::TexteDuMoteur(consultation.echec.Cause())) << consultation.echec.Cause();
    }
    EXPECT_TRUE(screen().Boxes().empty());
}

// A base busy when the game's first lookup opens it: the word is not checked, for that reason; once free, the next
// lookup opens it.
TEST_F(MotAbsentTest, BaseOccupeeALOuvertureRouverteEnsuite) {
    const verrou::Attentes attentes(screen(), "Dictionnaire");
    {
        const verrou::Verrou verrou(folder() / "kvr.mdb");
        const Consultation consultation = MotAbsent("MAISON");
        EXPECT_EQ(consultation.verdict, Verdict::NonVerifie);
        EXPECT_THAT(consultation.echec.Description(), HasSubstr("l'ouverture"));
        EXPECT_EQ(consultation.echec.Cause(), "base occupée, réessayez dans un instant");
    }
    EXPECT_LE(attentes.TotalMs(), dico::AttenteBaseOccupeeMs);
    EXPECT_EQ(Verdit("MAISON"), Verdict::Present);
    EXPECT_TRUE(screen().Boxes().empty());
    EXPECT_EQ(Montre(), "MAISON");
}

// A failing write: the game's add reports why for the game to tell, adds nothing, and the label drops the word.
TEST_F(MotAbsentTest, AjoutEnEchec) {
    Panne(false, "INSERT", SQLITE_FULL);
    const auto avant = DatabaseWords();
    ASSERT_EQ(Verdit("ZOZO"), Verdict::Absent);
    EXPECT_THAT(AjouteMotBase("ZOZO").Description(), AllOf(HasSubstr("l'ajout"), HasSubstr("disque plein")));
    EXPECT_TRUE(screen().Boxes().empty());
    EXPECT_EQ(DatabaseWords(), avant);
    EXPECT_NE(Montre(), "ZOZO");
    EXPECT_EQ(Verdit("ZOZO"), Verdict::Absent);
}

struct CasEcritureRefusee {
    const char* nom;
    bool lectureSeule;
    const char* requete;  // the write whose step fails, when the base is writable
    const char* bouton;
    const char* message;
    const char* regle = nullptr;     // a rule written into the file by another tool
    const char* montre = "MAISON";  // the label afterwards
};

void PrintTo(const CasEcritureRefusee& cas, std::ostream* sortie) { *sortie << cas.nom; }

class EcritureRefusee : public MotAbsentTest, public ::testing::WithParamInterface<CasEcritureRefusee> {};

// The window's add and delete that cannot be made say so, change nothing, never sound as done, and leave the label on
// a record of the table.
TEST_P(EcritureRefusee, RienNEstPerdu) {
    Panne(GetParam().lectureSeule, GetParam().requete, SQLITE_IOERR);
    if (GetParam().regle) panne::Execute(folder() / "kvr.mdb", GetParam().regle);
    screen().answerBoxes = [](const rt::MessageBoxRequest& b) {
        return b.buttons == rt::Buttons::YesNo ? rt::Answer::Yes : rt::Answer::Ok;
    };
    const auto avant = DatabaseWords();
    ASSERT_EQ(Verdit("MAISON"), Verdict::Present);
    Montre();
    screen().Type("Dictionnaire.MotSaisie", "zozo", 1);
    screen().Click("Dictionnaire." + std::string(GetParam().bouton), 2);
    RunUntil(3);
    ASSERT_FALSE(screen().Boxes().empty());
    EXPECT_THAT(screen().Boxes().back().box.text, HasSubstr(GetParam().message));
    EXPECT_EQ(DatabaseWords(), avant);
    EXPECT_EQ(Montre(), GetParam().montre);
    EXPECT_THAT(screen().SoundNumbers(), AllOf(Not(Contains(34)), Not(Contains(44))));
    if (!GetParam().lectureSeule) return;
    for (const auto& b : screen().Boxes()) EXPECT_EQ(b.box.buttons, rt::Buttons::Ok) << "asked in vain";
}

INSTANTIATE_TEST_SUITE_P(
    Ecritures, EcritureRefusee,
    ::testing::Values(CasEcritureRefusee{"AjoutEnLectureSeule", true, "", "AjoutMot", "lecture seule ; l'ajout"},
                      CasEcritureRefusee{"SuppressionEnLectureSeule", true, "", "DelMot",
                                         "lecture seule ; la suppression"},
                      CasEcritureRefusee{"SuppressionEnEchec", false, "DELETE", "DelMot", "Échec de la suppression"},
                      CasEcritureRefusee{"AjoutIgnoreParUnDeclencheur", false, "", "AjoutMot",
                                         "La base de mots « kvr.mdb » a refusé d'ajouter le mot ZOZO.",
                                         "CREATE TRIGGER MUET BEFORE INSERT ON DICO2 BEGIN SELECT RAISE(IGNORE); END",
                                         "ZEBU"},
                      CasEcritureRefusee{"SuppressionIgnoreeParUnDeclencheur", false, "", "DelMot",
                                         "La base de mots « kvr.mdb » a refusé d'effacer le mot MAISON.",
                                         "CREATE TRIGGER MUET BEFORE DELETE ON DICO2 BEGIN SELECT RAISE(IGNORE); END"}),
    [](const auto& info) { return std::string(info.param.nom); });

// A read-only base can still be searched and browsed.
TEST_F(MotAbsentTest, LectureSeuleChercheEtParcourt) {
    Panne(true);
    EXPECT_EQ(Verdit("MAISON"), Verdict::Present);
    EXPECT_EQ(Verdit("MAISONS"), Verdict::Absent);
    Montre();
    screen().Click("Dictionnaire.KVR3Suivant", 1);
    RunUntil(2);
    EXPECT_EQ(Montre(), "OR");
    EXPECT_TRUE(screen().Boxes().empty());
}

}  // namespace
