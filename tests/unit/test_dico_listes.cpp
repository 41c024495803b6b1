// The word lists in memory: reading the files, the lookup, the append and the failures around them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dictionaries/listes.h"
#include "services/init.h"
#include "tests/testkit/partie.h"

namespace {

class ListesTest : public testkit::GameTest {
protected:
    static std::vector<std::string> Entrees(int L) {
        std::vector<std::string> out;
        for (int k = 1; k <= INIT.NbMots(L); ++k) out.emplace_back(INIT.Dico(L, k).data(), 9);
        return out;
    }
    static std::string Lignes(int n) {
        std::string octets;
        for (int i = 1; i <= n; ++i) octets += "L" + std::to_string(i) + "\r\n";
        return octets;
    }
    void MakeDirectory(const std::string& name) {
        std::filesystem::remove(folder() / name);
        std::filesystem::create_directory(folder() / name);
    }
};

struct CasLecture {
    const char* nom;
    std::string octets;
    std::vector<std::string> entrees;
};

// Each line becomes one upper-cased entry of nine characters, in file order, whatever ends it.
TEST_F(ListesTest, LinesBecomeNineCharacterEntries) {
    const std::vector<CasLecture> cas = {
        {"mixed case", "maison\r\nARBRE\r\ntablette\r\n", {"MAISON   ", "ARBRE    ", "TABLETTE "}},
        {"long line cut", "ABCDEFGHIJKL\r\n", {"ABCDEFGHI"}},
        {"empty file", "", {}},
        {"no final line end", "ARBRE\r\nTERRE", {"ARBRE    ", "TERRE    "}},
        {"empty line in the middle", "ARBRE\r\n\r\nTERRE\r\n", {"ARBRE    ", "         ", "TERRE    "}},
        {"lone CR and lone LF", "ARBRE\rTERRE\nROUTE\r\n", {"ARBRE    ", "TERRE    ", "ROUTE    "}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        WriteFile("dico5.TXT", c.octets);
        InitDico();
        ChargeDico(2);
        ChargeDico(5);
        EXPECT_EQ(Entrees(5), c.entrees);
        EXPECT_EQ(INIT.NbMots(5), static_cast<int>(c.entrees.size()));
        EXPECT_EQ(INIT.TotalMots, 4 + static_cast<int>(c.entrees.size()));
    }
}

struct CasRecherche {
    std::string liste4, liste5, mot;
    bool trouve;
};

// A word is looked for only in the list of its own length, on the first letters of each entry.
TEST_F(ListesTest, LookupUsesTheListOfTheWordsLength) {
    const std::vector<CasRecherche> cas = {
        {"", "BATON\r\nARBRE\r\n", "ARBRE", true}, {"", "ARBRESQUE\r\n", "ARBRE", true},
        {"", "TERR\r\n", "TERRE", false},          {"ABRI\r\n", "", "ABRI", true},
        {"TOUR\r\n", "ABRIS\r\n", "ABRI", false},  {"", "", "ARBRE", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.mot + " in [" + c.liste4 + "] [" + c.liste5 + "]");
        WriteFile("dico4.TXT", c.liste4);
        WriteFile("dico5.TXT", c.liste5);
        InitDico();
        ChargeDico(4);
        ChargeDico(5);
        EXPECT_EQ(MotDansDico(c.mot), c.trouve);
    }
}

struct CasAjout {
    const char* nom;
    bool existe;
    std::string avant;
    int fois;
    std::string apres;
};

// The word and CR LF go after the file's last byte; an unterminated last line is ended first.
TEST_F(ListesTest, AppendGrowsTheFileOnly) {
    const std::vector<CasAjout> cas = {
        {"after terminated lines", true, "ABRI\r\nTOUR\r\n", 1, "ABRI\r\nTOUR\r\nZEBU\r\n"},
        {"empty file", true, "", 1, "ZEBU\r\n"},
        {"no final line end", true, "ABRI\r\nTOUR", 1, "ABRI\r\nTOUR\r\nZEBU\r\n"},
        {"twice in one run", true, "ABRI\r\n", 2, "ABRI\r\nZEBU\r\nZEBU\r\n"},
        {"missing file", false, "", 1, "ZEBU\r\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        WriteFile("dico4.TXT", c.avant);
        InitDico();
        ChargeDico(4);
        if (!c.existe) std::filesystem::remove(folder() / "dico4.TXT");
        for (int i = 0; i < c.fois; ++i) AjouteMotDico("ZEBU");
        EXPECT_EQ(ReadFile("dico4.TXT"), c.apres);
    }
    EXPECT_TRUE(screen().Boxes().empty());
}

// An appended word stays unknown for the rest of the run and is the list's last entry at the next one.
TEST_F(ListesTest, AppendedWordIsKnownFromTheNextRun) {
    WriteFile("dico4.TXT", "ABRI\r\nTOUR\r\n");
    InitDico();
    for (int L = 2; L <= 9; ++L) ChargeDico(L);
    const auto total = INIT.TotalMots;
    AjouteMotDico("ZEBU");
    EXPECT_FALSE(MotDansDico("ZEBU"));
    EXPECT_EQ(INIT.NbMots(4), 2);
    EXPECT_EQ(INIT.TotalMots, total);

    InitDico();
    for (int L = 2; L <= 9; ++L) ChargeDico(L);
    EXPECT_TRUE(MotDansDico("ZEBU"));
    EXPECT_EQ(Entrees(4).back(), "ZEBU     ");
}

// A list past the capacity keeps its first 11100 lines, is named for the later message, and its file is left alone.
TEST_F(ListesTest, LongListIsCutAtItsCapacity) {
    for (int lignes : {11100, 11101, 11150}) {
        SCOPED_TRACE(lignes);
        const std::string octets = Lignes(lignes);
        WriteFile("dico5.TXT", octets);
        InitDico();
        ChargeDico(5);
        ChargeDico(6);
        EXPECT_EQ(INIT.NbMots(5), 11100);
        EXPECT_EQ(Entrees(5).back(), "L11100   ");
        EXPECT_EQ(INIT.TotalMots, 11100 + 5);
        EXPECT_EQ(INIT.ListesTronquees,
                  lignes > 11100 ? std::vector<std::string>{"dico5.TXT"} : std::vector<std::string>{});
        EXPECT_EQ(ReadFile("dico5.TXT"), octets);
    }
}

// A missing or unreadable list stops the program with a message naming the file.
TEST_F(ListesTest, MissingOrUnreadableListStopsTheProgram) {
    struct Cas {
        const char* nom;
        bool dossier;
        const char* cause;
    };
    for (const Cas& c : {Cas{"missing", false, "dico4.TXT est introuvable."},
                         Cas{"unreadable", true, "dico4.TXT ne peut pas être lu."}}) {
        SCOPED_TRACE(c.nom);
        std::filesystem::remove_all(folder() / "dico4.TXT");
        if (c.dossier) MakeDirectory("dico4.TXT");
        InitDico();
        EXPECT_THROW(ChargeDico(4), rt::ProgramEnd);
        const auto& box = screen().Boxes().back().box;
        EXPECT_NE(box.text.find(c.cause), std::string::npos) << box.text;
        EXPECT_EQ(box.title, "dico4.TXT");
        EXPECT_EQ(box.icon, rt::Icon::Stop);
    }
    EXPECT_EQ(screen().Boxes().size(), 2u);
}

// An append that cannot be written says so, and the game goes on with its lists as they were.
TEST_F(ListesTest, FailedAppendIsReportedAndTheGameGoesOn) {
    InitDico();
    ChargeDico(4);
    MakeDirectory("dico4.TXT");
    EXPECT_NO_THROW(AjouteMotDico("ZEBU"));
    ASSERT_EQ(screen().Boxes().size(), 1u);
    const auto& box = screen().Boxes()[0].box;
    EXPECT_NE(box.text.find("Le mot ZEBU n'a pas pu être écrit dans le fichier dico4.TXT."), std::string::npos);
    EXPECT_EQ(box.icon, rt::Icon::Exclamation);
    EXPECT_EQ(INIT.NbMots(4), 5);
}

}  // namespace
