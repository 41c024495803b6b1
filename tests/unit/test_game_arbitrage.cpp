// Tests of the judging of the player's word: the database decides, the word list follows, the refusal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "dictionaries/dictionnaire.h"
#include "game/jeu.h"
#include "services/init.h"
#include "tests/unit/base_en_panne.h"
#include "tests/unit/base_verrouillee.h"
#include "tests/unit/test_game_manche.h"

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

class ArbitrageTest : public manche::MancheTest {
protected:
    ArbitrageTest() {
        // A word of the 5-letter list that the database lacks.
        WriteFile("dico5.TXT", ReadFile("dico5.TXT") + "SABOT\r\n");
        ShowGameWindow();
    }

    // The player claims his word's length against a shorter computer word, spells it; returns its completion.
    double Joue(const std::string& mot, const std::string& motOrdi = "ART") {
        INIT.OrdiAnnonce = false;
        Manche("ARBRESOTU", motOrdi);
        screen().Click("COMBIEN.ReponseNombre(" + std::to_string(mot.size()) + ")", screen().Now() + 1);
        Annonce();
        const double fin = Epelle(mot, screen().Now() + 1);
        RunUntil(fin + 25);
        return fin;
    }
    std::vector<std::string> Questions(std::size_t depuis) {
        std::vector<std::string> out;
        for (std::size_t i = depuis; i < screen().Boxes().size(); ++i)
            if (screen().Boxes()[i].box.title == "ARBITRAGE") out.push_back(screen().Boxes()[i].box.text);
        return out;
    }
};

// The four cases of the judging, each with the word list file and the database checked afterwards.
TEST_F(ArbitrageTest, DatabaseDecidesWordListFollows) {
    const struct {
        const char* nom;
        std::string mot;
        bool question;
        std::string ajoutListe;
        bool ajoutBase;
    } cas[] = {
        {"known and listed", "ARBRE", false, "", false},
        {"known, not listed", "BUTER", false, "BUTER\r\n", false},
        {"known, not listed, again", "BUTER", false, "BUTER\r\n", false},
        {"unknown, listed, yes", "SABOT", true, "", true},
        {"unknown, not listed, yes", "BRUTE", true, "BRUTE\r\n", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string liste = ReadFile("dico5.TXT");
        auto base = DatabaseWords();
        const std::size_t boites = screen().Boxes().size();
        INIT.ScoreJoueur = 0;
        const double fin = Joue(c.mot);
        EXPECT_EQ(ReadFile("dico5.TXT"), liste + c.ajoutListe);
        if (c.ajoutBase) base.push_back(c.mot);
        EXPECT_EQ(DatabaseWords(), base);
        EXPECT_EQ(Questions(boites).size(), c.question ? 1u : 0u);
        const std::vector<int> sons = c.question ? std::vector<int>{41, 32} : std::vector<int>{};
        EXPECT_EQ(SonsDepuis(fin + 0.5), sons);
        EXPECT_EQ(Peint("JEU.Score(2)"), " 5");
        EXPECT_EQ(Message(), " Appuyer sur [Distribution]");
    }
}

// The arbitration comes with sound 41, then 1.6 s later the three-line question titled "ARBITRAGE".
TEST_F(ArbitrageTest, QuestionText) {
    const std::size_t boites = screen().Boxes().size();
    const double fin = Joue("BRUTE");
    ASSERT_EQ(Questions(boites).size(), 1u);
    const auto& q = screen().Boxes().back();
    EXPECT_EQ(q.box.text,
              "Le mot ' BRUTE ' n'est pas reconnu \r\ndans le dictionnaire de Par-Olix!\r\n\r\n"
              "Voulez-vous qu'il soit ajouté dans le dictionnaire ?");
    EXPECT_EQ(q.box.icon, rt::Icon::Question);
    EXPECT_EQ(q.box.buttons, rt::Buttons::YesNo);
    EXPECT_NEAR(q.time, fin + 1 + 1.6, 1e-3);
    EXPECT_NEAR(Quand("sound 41"), fin + 1, 1e-3);
}

// No takes the points back and lets the computer play in the player's place: its line follows his in the log,
// and with no word of its own nobody scores and the round is dealt again.
TEST_F(ArbitrageTest, RefusedWord) {
    const struct {
        std::string mot, motOrdi, annonce, journal, tour, scoreOrdi;
    } cas[] = {
        {"TUBER", "ART", " J'ai  3 lettres !", " 3                     TUBER\r\n 3   ART\r\n", " 4", " 3"},
        {"BROUE", "", " J'ai  0 lettres !", " 3                     BROUE\r\n", " 3", "0"},
    };
    arbitrage = rt::Answer::No;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.annonce);
        INIT.Tour = 3;
        JEU->AFFTour.SetCaption(" 3");
        INIT.Historique.clear();
        INIT.ScoreJoueur = 10;
        INIT.ScoreOrdi = 0;
        JEU->Score(1).SetCaption("0");
        const std::string liste = ReadFile("dico5.TXT");
        const auto base = DatabaseWords();
        const std::size_t marque = Marque();
        Joue(c.mot, c.motOrdi);
        const double refus = Quand("MSG.TitreMessage caption=\"" + c.mot + "\"", marque);
        EXPECT_GE(refus, 0);
        EXPECT_EQ(screen().Painted("MSG.CONTENU").caption, "Désolé, ce mot est donc refusé!");
        EXPECT_EQ(Peint("JEU.Score(2)"), " 10");
        EXPECT_GE(Quand("JEU.figure(0) picture=icone04", marque), 0);
        const double alors = Quand("JEU.MESSAGE caption=\"ALORS, c'est moi qui joue !\" fore=80ff", marque);
        ASSERT_GE(alors, 0);
        EXPECT_NEAR(Quand("caption=\"" + c.annonce + "\"", marque), alors + 1, 1e-3);
        EXPECT_EQ(INIT.Historique, c.journal);
        EXPECT_EQ(Peint("JEU.AFFTour"), c.tour);
        EXPECT_EQ(Peint("JEU.Score(1)"), c.scoreOrdi);
        EXPECT_EQ(Fenetres("EXTRA", marque), 0);
        EXPECT_EQ(ReadFile("dico5.TXT"), liste);
        EXPECT_EQ(DatabaseWords(), base);
    }
}

// A word list that cannot be written is reported, and the word stays accepted and scored.
TEST_F(ArbitrageTest, FailedAppendKeepsTheWord) {
    std::filesystem::remove(folder() / "dico5.TXT");
    std::filesystem::create_directory(folder() / "dico5.TXT");
    const std::size_t boites = screen().Boxes().size();
    Joue("BUTER");
    ASSERT_EQ(screen().Boxes().size(), boites + 1);
    EXPECT_EQ(screen().Boxes().back().box.icon, rt::Icon::Exclamation);
    EXPECT_NE(screen().Boxes().back().box.text.find("BUTER"), std::string::npos);
    EXPECT_EQ(Peint("JEU.Score(2)"), " 5");
    EXPECT_EQ(Message(), " Appuyer sur [Distribution]");
}

struct CasAjoutRefuse {
    const char* nom;
    const char* regle;  // written into the file by another tool
};

void PrintTo(const CasAjoutRefuse& cas, std::ostream* sortie) { *sortie << cas.nom; }

class AjoutRefuse : public ArbitrageTest, public ::testing::WithParamInterface<CasAjoutRefuse> {};

// A base that refuses the add, with a complaint or silently: the player reads that it refused this very word, the
// word stays accepted and goes to its list, and the base is unchanged.
TEST_P(AjoutRefuse, NommeLeMot) {
    panne::Execute(folder() / "kvr.mdb", GetParam().regle);
    const std::string liste = ReadFile("dico5.TXT");
    const auto mots = DatabaseWords();
    Joue("BRUTE");
    EXPECT_EQ(ReadFile("dico5.TXT"), liste + "BRUTE\r\n");
    EXPECT_EQ(DatabaseWords(), mots);
    const auto& dernier = screen().Boxes().back().box;
    EXPECT_EQ(dernier.text,
              "La base de mots « kvr.mdb » a refusé d'ajouter le mot BRUTE.\r\nLe mot BRUTE a été ajouté à la liste "
              "de mots de l'ordinateur (dico5.TXT), mais pas à la base de mots.");
    EXPECT_EQ(dernier.icon, rt::Icon::Exclamation);
    EXPECT_EQ(Peint("JEU.Score(2)"), " 5");
}

INSTANTIATE_TEST_SUITE_P(
    Regles, AjoutRefuse,
    ::testing::Values(CasAjoutRefuse{"DeclencheurSurTableDisparue",
                                     "CREATE TABLE JOURNAL (MOT TEXT); CREATE TRIGGER NOTE AFTER INSERT ON DICO2 BEGIN "
                                     "INSERT INTO JOURNAL VALUES (new.MOT); END; DROP TABLE JOURNAL"},
                      CasAjoutRefuse{"DeclencheurMuet",
                                     "CREATE TRIGGER MUET BEFORE INSERT ON DICO2 BEGIN SELECT RAISE(IGNORE); END"}),
    [](const auto& info) { return std::string(info.param.nom); });

struct CasNonVerifie {
    const char* nom;
    int panne;  // SQLITE_BUSY: another connection holds the base; SQLITE_CANTOPEN: no file; else the lookup's step
    bool baseOuverte;  // the word-database window opened on the base before the round
    rt::Answer reponse;
    bool libreALaQuestion;  // the other connection lets go while the question is open
    const char* cause;
};

void PrintTo(const CasNonVerifie& cas, std::ostream* sortie) { *sortie << cas.nom; }

class MotNonVerifie : public ArbitrageTest, public ::testing::WithParamInterface<CasNonVerifie> {
protected:
    void Abime() {
        const CasNonVerifie& c = GetParam();
        if (c.panne == SQLITE_BUSY) attentes_.emplace(screen(), "JEU");
        if (c.panne == SQLITE_CANTOPEN) std::filesystem::remove(folder() / "kvr.mdb");
        if (c.panne == SQLITE_IOERR || c.panne == SQLITE_CORRUPT)
            moteur_.emplace(false, "SELECT rowid, MOT FROM DICO2 WHERE MOT", c.panne);
        if (c.baseOuverte) {
            ASSERT_TRUE(Dictionnaire->BaseOuverte());
        }
        if (c.panne == SQLITE_BUSY) verrou_.emplace(folder() / "kvr.mdb");
        screen().answerBoxes = [this, avant = screen().answerBoxes](const rt::MessageBoxRequest& b) {
            if (b.title == "ARBITRAGE" && GetParam().libreALaQuestion) verrou_.reset();
            return avant(b);
        };
    }
    std::size_t Rang(const std::string& fragment) {
        const auto& lignes = screen().Transcript();
        std::size_t i = 0;
        while (i < lignes.size() && lignes[i].find(fragment) == std::string::npos) ++i;
        return i;
    }

    std::optional<verrou::Attentes> attentes_;
    std::optional<panne::MoteurEnPanne> moteur_;
    std::optional<verrou::Verrou> verrou_;
};

// A word the base could not be asked about: one box says so with the word and why, then the arbitration as ever
// (sound 41, 1.6 s) asks under "ARBITRAGE" whether to add a word that could not be checked. No takes the points back;
// Yes writes the word to the base, then to its list, only if the base takes it by then, and says so when it does not.
TEST_P(MotNonVerifie, DitPourquoiPuisArbitre) {
    const CasNonVerifie& c = GetParam();
    arbitrage = c.reponse;
    INIT.ScoreJoueur = 0;
    const std::string liste = ReadFile("dico5.TXT");
    auto base = DatabaseWords();
    const std::size_t boites = screen().Boxes().size();
    const rt::MousePointer pointeur = screen().Window("JEU").props.pointer;
    Abime();
    const double fin = Joue("BRUTE");
    verrou_.reset();

    const auto& b = screen().Boxes();
    ASSERT_GE(b.size(), boites + 2);
    EXPECT_EQ(b[boites].box.text,
              "Le mot BRUTE n'a pas pu être vérifié dans la base de mots « kvr.mdb » : " + std::string(c.cause) + ".");
    EXPECT_EQ(b[boites].box.icon, rt::Icon::Exclamation);
    EXPECT_EQ(b[boites + 1].box.title, "ARBITRAGE");
    EXPECT_EQ(b[boites + 1].box.text,
              "Le mot ' BRUTE ' n'a pas pu être vérifié \r\ndans le dictionnaire de Par-Olix!\r\n\r\n"
              "Voulez-vous qu'il soit ajouté dans le dictionnaire ?");
    EXPECT_EQ(b[boites + 1].box.buttons, rt::Buttons::YesNo);
    EXPECT_NEAR(b[boites].time, fin + 1, 1e-3);
    EXPECT_LT(Rang("n'a pas pu être vérifié dans la base"), Rang("sound 41"));
    EXPECT_NEAR(Quand("sound 41"), fin + 1, 1e-3);
    EXPECT_NEAR(b[boites + 1].time, fin + 1 + 1.6, 1e-3);

    const bool oui = c.reponse == rt::Answer::Yes, ajoute = oui && c.libreALaQuestion;
    EXPECT_EQ(ReadFile("dico5.TXT"), liste + (ajoute ? "BRUTE\r\n" : ""));
    if (ajoute) base.push_back("BRUTE");
    if (c.panne == SQLITE_CANTOPEN) EXPECT_FALSE(std::filesystem::exists(folder() / "kvr.mdb"));
    else EXPECT_EQ(DatabaseWords(), base);
    const std::vector<int> sons = SonsDepuis(fin + 0.5);
    ASSERT_GE(sons.size(), 2u);
    EXPECT_EQ(sons[1], oui ? 32 : 36);
    EXPECT_EQ(Peint("JEU.Score(2)"), oui ? " 5" : " 0");
    EXPECT_EQ(b.size(), boites + (oui && !ajoute ? 3 : 2));
    if (oui && !ajoute) {
        EXPECT_THAT(b.back().box.text,
                    AllOf(HasSubstr(c.cause), HasSubstr("\r\nLe mot BRUTE est accepté, mais faute d'avoir pu être "
                                                         "vérifié, il n'a été ajouté ni à la base de mots ni à la "
                                                         "liste de mots de l'ordinateur.")));
    }
    if (!attentes_) return;
    EXPECT_GT(attentes_->TotalMs(), 0);
    EXPECT_LE(attentes_->TotalMs(), 2 * dico::AttenteBaseOccupeeMs);
    EXPECT_THAT(attentes_->Pointeurs(), ::testing::Each(rt::MousePointer::Hourglass));
    EXPECT_EQ(screen().Window("JEU").props.pointer, pointeur);
}

constexpr const char* Occupee = "base occupée, réessayez dans un instant";

INSTANTIATE_TEST_SUITE_P(
    Pannes, MotNonVerifie,
    ::testing::Values(
        CasNonVerifie{"OccupeeNon", SQLITE_BUSY, true, rt::Answer::No, false, Occupee},
        CasNonVerifie{"OccupeeOuiToujoursOccupee", SQLITE_BUSY, true, rt::Answer::Yes, false, Occupee},
        CasNonVerifie{"OccupeeOuiPuisLibre", SQLITE_BUSY, true, rt::Answer::Yes, true, Occupee},
        CasNonVerifie{"OccupeeDesLOuvertureOuiToujoursOccupee", SQLITE_BUSY, false, rt::Answer::Yes, false, Occupee},
        CasNonVerifie{"OccupeeDesLOuvertureOuiPuisLibre", SQLITE_BUSY, false, rt::Answer::Yes, true, Occupee},
        CasNonVerifie{"LectureEnEchecNon", SQLITE_IOERR, true, rt::Answer::No, false,
                      "erreur de lecture ou d'écriture sur le disque"},
        CasNonVerifie{"EndommageeOui", SQLITE_CORRUPT, true, rt::Answer::Yes, false, "base endommagée"},
        CasNonVerifie{"FichierAbsentOui", SQLITE_CANTOPEN, false, rt::Answer::Yes, false,
                      "fichier introuvable ou inaccessible"}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
