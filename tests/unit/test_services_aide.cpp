// Help calls: what the viewer is handed for each call, and the dialog placement over the game window.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/jeu.h"
#include "platform/runtime/form.h"
#include "services/aide.h"
#include "services/attente.h"
#include "tests/testkit/partie.h"

namespace {

class AideTest : public testkit::GameTest {};

struct CasAide {
    const char* nom;
    std::function<void(Chelp&)> appel;
    rt::HelpRequest attendu;
};

// The file goes unchanged without a window type, trimmed and joined by ">" with one; each call its command.
TEST_F(AideTest, CallsHandTheViewerFileCommandAndData) {
    using C = rt::HelpCommand;
    const std::vector<CasAide> cas = {
        {"context, no pane", [](Chelp& h) { h.Show(" /p/aide.chm ", "", 8); }, {" /p/aide.chm ", C::Context, 8, ""}},
        {"context, pane",
         [](Chelp& h) { h.Show("  /p/aide.chm ", " main  ", 22); },
         {"/p/aide.chm>main", C::Context, 22, ""}},
        {"contents", [](Chelp& h) { h.Show("aide.chm"); }, {"aide.chm", C::Contents, 0, ""}},
        {"index", [](Chelp& h) { h.ShowIndex("aide.chm", ""); }, {"aide.chm", C::Index, 0, ""}},
        {"index, pane", [](Chelp& h) { h.ShowIndex(" aide.chm", "fen "); }, {"aide.chm>fen", C::Index, 0, ""}},
        {"search", [](Chelp& h) { h.ShowSearch("aide.chm"); }, {"aide.chm", C::Search, 0, "TEST"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Chelp aide;
        c.appel(aide);
        const rt::HelpRequest& vu = screen().Helps().back();
        EXPECT_EQ(vu.file, c.attendu.file);
        EXPECT_EQ(vu.command, c.attendu.command);
        EXPECT_EQ(vu.context, c.attendu.context);
        EXPECT_EQ(vu.query, c.attendu.query);
    }
    EXPECT_EQ(screen().Helps().size(), cas.size());
}

class Dialogue : public rt::Form {
public:
    Dialogue() : rt::Form("Dialogue") {
        Design().border = rt::FormBorder::None;
        Design().clientWidth = 4605;
        Design().clientHeight = 2000;
    }
};

rt::FormRef<Dialogue> DIALOGUE;

// A dialog is centred on the game window, its top a third of the way down it, without rounding.
TEST_F(AideTest, DialogSitsOverTheGameWindow) {
    JEU->SetLeft(1000);
    JEU->SetTop(600);
    JEU->SetWidth(9200);
    JEU->SetHeight(7001);
    PlaceDialogue(*DIALOGUE);
    EXPECT_FLOAT_EQ(DIALOGUE->Left(), 3297.5f);
    EXPECT_FLOAT_EQ(DIALOGUE->Top(), 7001.0f / 3 + 600);
}

}  // namespace
