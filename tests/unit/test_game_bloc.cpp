// The notepad: what typing crosses off in the painted letter line, and its two buttons.
#include <gtest/gtest.h>

#include <vector>

#include "game/jeu.h"
#include "services/init.h"
#include "tests/testkit/partie.h"

namespace {

class BlocNoteTest : public testkit::GameTest {
protected:
    BlocNoteTest() { ShowGameWindow(); }

    // The notepad open and empty on a draw, as at the start of a reflection, but with the focus elsewhere.
    void Ouvre(const std::string& tirage) {
        JEU->BLOC.SetText("");
        INIT.Tirage = tirage;
        JEU->InitBloc();
        for (rt::Control* c : std::vector<rt::Control*>{&JEU->BLOC, &JEU->DBPush1, &JEU->DBPush2}) c->SetEnabled(true);
        JEU->Horloge.SetFocus();
        RunUntil(rt::Now() + 0.01);
    }
    // Each entry is the whole text of the pad after one edit by the player.
    void Tape(const std::vector<std::string>& textes) {
        for (const auto& texte : textes) {
            screen().Type("JEU.BLOC", texte, rt::Now() + 0.01);
            RunUntil(rt::Now() + 0.02);
        }
    }
    std::string Ligne() { return screen().Painted("JEU.AffLettres").caption; }
};

struct Frappe {
    const char* cas;
    std::string tirage;
    std::vector<std::string> textes;
    std::string ligne;
};

// Each case types a sequence and reads the letter line the player sees afterwards.
TEST_F(BlocNoteTest, TypingCrossesOffByTheTextsLastCharacter) {
    const std::vector<Frappe> cas = {
        {"no typing", "ARBRETOSU", {}, "A R B R E T O S U "},
        {"one r, the first R", "ARBRETOSU", {"r"}, "A   B R E T O S U "},
        {"a third r finds none", "ARBRETOSU", {"r", "rr", "rrr"}, "A   B   E T O S U "},
        {"upper case too", "ARBRETOSU", {"U"}, "A R B R E T O S   "},
        {"blank and Enter", "ARBRETOSU", {"r", "r ", "r \r\n"}, "A   B R E T O S U "},
        {"digit, accent, punctuation, empty", "ARBRETOSU", {"7", "é", "!", ""}, "A R B R E T O S U "},
        {"back-space on AB, two A", "AABRETOSU", {"a", "ab", "a"}, "      R E T O S U "},
        {"back-space on AB, one A", "ARBRETOSU", {"a", "ab", "a"}, "  R   R E T O S U "},
        {"typing before the end keys on the end", "ARBRETOSU", {"r", "er"}, "A   B   E T O S U "},
        {"a letter not drawn", "ARBRETOSU", {"z"}, "A R B R E T O S U "},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        Ouvre(c.tirage);
        Tape(c.textes);
        EXPECT_EQ(Ligne(), c.ligne);
    }
}

struct Bouton {
    const char* chemin;
    std::string texte;
};

// Both buttons bring all nine letters back, put the focus in the pad and play sound 34; new line keeps the text.
TEST_F(BlocNoteTest, ButtonsRestoreTheLettersWithSoundAndFocus) {
    for (const Bouton& b : {Bouton{"JEU.DBPush1", "rab\r\n"}, Bouton{"JEU.DBPush2", ""}}) {
        SCOPED_TRACE(b.chemin);
        Ouvre("ARBRETOSU");
        Tape({"r", "ra", "rab"});
        ASSERT_EQ(Ligne(), "      R E T O S U ");
        const std::size_t sons = screen().Sounds().size();
        screen().Click(b.chemin, rt::Now() + 0.01);
        RunUntil(rt::Now() + 0.02);
        EXPECT_EQ(Ligne(), "A R B R E T O S U ");
        EXPECT_EQ(screen().Painted("JEU.BLOC").caption, b.texte);
        EXPECT_EQ(screen().FocusedPath(), "JEU.BLOC");
        ASSERT_EQ(screen().Sounds().size(), sons + 1);
        EXPECT_EQ(screen().Sounds().back().number, 34);
    }
}

// The new line leaves the caret after the line break, ready for the next attempt.
TEST_F(BlocNoteTest, NewLineLeavesTheCaretAtTheEnd) {
    Ouvre("ARBRETOSU");
    Tape({"r", "ra"});
    screen().Click("JEU.DBPush1", rt::Now() + 0.01);
    RunUntil(rt::Now() + 0.02);
    EXPECT_EQ(screen().Painted("JEU.BLOC").selStart, 4);
    Tape({"ra\r\nt"});
    EXPECT_EQ(Ligne(), "A R B R E   O S U ");
}

}  // namespace
