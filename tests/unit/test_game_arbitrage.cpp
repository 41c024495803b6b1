// Tests of the judging of the player's word: the database decides, the word list follows, the refusal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/jeu.h"
#include "services/init.h"
#include "tests/unit/base_verrouillee.h"
#include "tests/unit/test_game_manche.h"

namespace {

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

// A base whose insert trigger names a table since dropped refuses the add: the player reads that it refused this
// very word, the word stays accepted and goes to its list, and the base is unchanged.
TEST_F(ArbitrageTest, RefusedAddNamesTheWord) {
    sqlite3* base = nullptr;
    sqlite3_open((folder() / "kvr.mdb").c_str(), &base);
    ASSERT_EQ(sqlite3_exec(base,
                           "CREATE TABLE JOURNAL (MOT TEXT); CREATE TRIGGER NOTE AFTER INSERT ON DICO2 BEGIN "
                           "INSERT INTO JOURNAL VALUES (new.MOT); END; DROP TABLE JOURNAL",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(base);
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

// The base held by another connection through a round: its lookup and its add each wait at most the stated time
// under the game window's hourglass; the word accepted goes to its list, and the player reads that the base lacks it.
TEST_F(ArbitrageTest, LockedDatabaseTellsWhichStoreHasTheWord) {
    using ::testing::AllOf;
    using ::testing::HasSubstr;
    const verrou::Attentes attentes(screen(), "JEU");
    const std::string liste = ReadFile("dico5.TXT");
    const auto base = DatabaseWords();
    const std::size_t boites = screen().Boxes().size();
    const rt::MousePointer pointeur = screen().Window("JEU").props.pointer;
    {
        const verrou::Verrou verrou(folder() / "kvr.mdb");
        Joue("BRUTE");
    }
    EXPECT_GT(attentes.TotalMs(), 0);
    EXPECT_LE(attentes.TotalMs(), 2 * dico::AttenteBaseOccupeeMs);
    EXPECT_THAT(attentes.Pointeurs(), ::testing::Each(rt::MousePointer::Hourglass));
    EXPECT_EQ(screen().Window("JEU").props.pointer, pointeur);
    EXPECT_EQ(ReadFile("dico5.TXT"), liste + "BRUTE\r\n");
    EXPECT_EQ(DatabaseWords(), base);
    ASSERT_EQ(screen().Boxes().size(), boites + 3);
    EXPECT_THAT(screen().Boxes()[boites].box.text, HasSubstr("base occupée"));
    EXPECT_EQ(screen().Boxes()[boites + 1].box.title, "ARBITRAGE");
    const auto& dernier = screen().Boxes().back().box;
    EXPECT_THAT(dernier.text,
                AllOf(HasSubstr("« kvr.mdb » : base occupée"),
                      HasSubstr("Le mot BRUTE a été ajouté à la liste de mots de l'ordinateur (dico5.TXT), "
                                "mais pas à la base de mots.")));
    EXPECT_EQ(dernier.icon, rt::Icon::Exclamation);
    EXPECT_EQ(Peint("JEU.Score(2)"), " 5");
}

}  // namespace
