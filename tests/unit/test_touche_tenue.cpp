// A key held down in the game's windows: it acts once, however long the keyboard repeats it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/test_game_regard.h"

namespace {

class ToucheTenueTest : public regard::RegardTest {
protected:
    ToucheTenueTest() {
        screen().answerBoxes = [](const rt::MessageBoxRequest&) { return rt::Answer::None; };
    }
};

// Informations > Dico, Tab to "Supprimer", Return held 3 s: one question, still open, and no word deleted by the
// repeats; a fresh Return answers it and deletes the one word shown.
TEST_F(ToucheTenueTest, ReturnTenuSurSupprimerNEffaceRien) {
    const std::vector<std::string> avant = DatabaseWords();
    ASSERT_EQ(avant.front(), "ABATTOIR");
    screen().Click("JEU.InfoDico", 1);
    for (double t : {2.0, 2.1, 2.2}) screen().PressKey(rt::Key::Tab, t);
    screen().HoldKey(rt::Key::Enter, 3, 3);
    A(6.5, [&] {
        EXPECT_EQ(screen().FocusedPath(), "Dictionnaire.DelMot");
        ASSERT_EQ(screen().Boxes().size(), 1u);
        EXPECT_EQ(screen().Boxes()[0].box.text, "Etes-vous sûr de vouloir effacer ce mot ?");
        EXPECT_EQ(screen().ActiveWindow(), "box ABATTOIR");
        EXPECT_EQ(DatabaseWords(), avant);
    });
    screen().PressKey(rt::Key::Enter, 7);
    A(7.5, [&] {
        EXPECT_EQ(screen().Boxes().size(), 1u);
        EXPECT_EQ(screen().Boxes()[0].answer, rt::Answer::Yes);
        EXPECT_EQ(DatabaseWords(), std::vector<std::string>(avant.begin() + 1, avant.end()));
    });
    screen().Click("Dictionnaire.Quit", 8);
    RunUntil(9);
}

}  // namespace
