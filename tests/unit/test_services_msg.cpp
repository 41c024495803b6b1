// The message window: icon codes, sizing to the text, placement, the sound, and closing by OK or Enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/jeu.h"
#include "services/msg.h"
#include "services/msg1.h"
#include "tests/testkit/partie.h"

namespace {

class MsgTest : public testkit::GameTest {
protected:
    // Shows a message that the player closes with OK a second later.
    void Montre(const std::string& contenu, std::int16_t code = 64, const std::string& titre = "TITRE") {
        screen().Click("MSG.LuMessage", screen().Now() + 1);
        AffMessage(contenu, code, titre);
    }
    // Every text measures this high at whatever width it wraps.
    void HauteurTexte(float hauteur) {
        screen().textMetrics = [hauteur](const rt::Font&, const std::string&, rt::Twips largeur) {
            return rt::Size{largeur > 0 ? largeur : 100, hauteur};
        };
    }
    const rt::Props& Peint(const std::string& controle) { return screen().Painted("MSG." + controle); }
};

// Each code shows its icon; the bounds of the table fall where they should.
TEST_F(MsgTest, IconCodeChoosesThePicture) {
    const std::vector<std::pair<std::int16_t, const char*>> cas = {
        {-5, "msg_stop"},     {0, "msg_stop"},         {16, "msg_stop"},        {17, "msg_question"},
        {47, "msg_question"}, {48, "msg_exclamation"}, {63, "msg_exclamation"}, {64, "msg_info"},
        {79, "msg_info"},     {80, "msg_poignee"},     {95, "msg_poignee"},     {96, "msg_enveloppe"},
    };
    for (const auto& [code, image] : cas) {
        SCOPED_TRACE(code);
        Montre("texte", code);
        EXPECT_EQ(Peint("IconMessage").picture, image);
    }
}

// Above 96 the icon stays as it was: the design question mark for the very first message.
TEST_F(MsgTest, CodeAbove96KeepsThePreviousIcon) {
    Montre("premier", 97);
    EXPECT_EQ(Peint("IconMessage").picture, "msg_question");
    Montre("poignée", 80);
    Montre("suivant", 32767);
    EXPECT_EQ(Peint("IconMessage").picture, "msg_poignee");
}

struct CasTaille {
    float texte;
    float fenetre, panneau, bouton;
};

// A text up to 750 high keeps the base layout; beyond, the window, panel and button follow the text.
TEST_F(MsgTest, WindowGrowsWithTheText) {
    const std::vector<CasTaille> cas = {
        {195, 1850, 1655, 1200}, {750, 1850, 1655, 1200}, {751, 1851, 1651, 1051}, {3000, 4100, 3900, 3300}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        HauteurTexte(c.texte);
        Montre("texte");
        EXPECT_FLOAT_EQ(screen().Window("MSG").props.clientHeight, c.fenetre);
        EXPECT_FLOAT_EQ(Peint("FormeMes").height, c.panneau);
        EXPECT_FLOAT_EQ(Peint("OmbreMes").height, c.panneau);
        EXPECT_FLOAT_EQ(Peint("LuMessage").top, c.bouton);
        EXPECT_FLOAT_EQ(screen().Window("MSG").props.clientWidth, 5200);
        EXPECT_FLOAT_EQ(Peint("FormeMes").width, 5000);
        EXPECT_FLOAT_EQ(Peint("OmbreMes").width, 5000);
        EXPECT_FLOAT_EQ(Peint("TitreMessage").width, 3780);
        EXPECT_FLOAT_EQ(Peint("CONTENU").width, 3500);
    }
}

// A short message after a long one starts from the base layout again.
TEST_F(MsgTest, ShortMessageAfterLongOneIsNotLeftTall) {
    screen().textMetrics = [](const rt::Font&, const std::string& texte, rt::Twips largeur) {
        return rt::Size{largeur, texte == "LONG" ? 2000.0f : 195.0f};
    };
    Montre("LONG");
    EXPECT_FLOAT_EQ(screen().Window("MSG").props.clientHeight, 3100);
    Montre("court");
    EXPECT_FLOAT_EQ(screen().Window("MSG").props.clientHeight, 1850);
    EXPECT_FLOAT_EQ(Peint("LuMessage").top, 1200);
    EXPECT_EQ(Peint("CONTENU").caption, "court");
}

// The message opens over the game window with its sound, shows its title and text, and waits for OK.
TEST_F(MsgTest, MessageOpensOverTheGameWindowAndWaitsForOk) {
    JEU->SetLeft(1000);
    JEU->SetTop(2000);
    screen().Click("MSG.LuMessage", 5);
    AffMessage("Désolé, ce mot est donc refusé!", 16, "ZEBU");
    EXPECT_DOUBLE_EQ(screen().Now(), 5);
    EXPECT_EQ(screen().SoundNumbers(), std::vector<int>{37});
    EXPECT_EQ(Peint("TitreMessage").caption, "ZEBU");
    EXPECT_EQ(Peint("CONTENU").caption, "Désolé, ce mot est donc refusé!");
    EXPECT_FLOAT_EQ(screen().Window("MSG").props.left, 1200);
    EXPECT_FLOAT_EQ(screen().Window("MSG").props.top, 2800);
    EXPECT_FALSE(screen().Window("MSG").visible);
}

// Enter closes the message as OK does, the button having the focus.
TEST_F(MsgTest, EnterPressesOk) {
    screen().Press("MSG", rt::Key::Enter, 3);
    AffMessage("texte", 64, "TITRE");
    EXPECT_DOUBLE_EQ(screen().Now(), 3);
    EXPECT_EQ(screen().FocusedPath(), "MSG.LuMessage");
    EXPECT_FALSE(screen().Window("MSG").visible);
}

// F1 on the message opens the help at the message window's topic.
TEST_F(MsgTest, F1OpensItsHelpTopic) {
    screen().Press("MSG", rt::Key::F1, 0.5);
    Montre("texte");
    ASSERT_EQ(screen().Helps().size(), 1u);
    EXPECT_EQ(screen().Helps()[0].context, 280);
}

// A panel colour set by a caller stays for every later message.
TEST_F(MsgTest, PanelColourIsKept) {
    MSG->FormeMes.SetFillColor(0x004000);
    Montre("un");
    Montre("deux");
    EXPECT_EQ(Peint("FormeMes").fillColor, 0x004000u);
}

}  // namespace
