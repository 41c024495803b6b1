// Tests of the game window's menus: level, reflection time, results, word database, web, manual, About.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionaries/dictionnaire.h"
#include "game/jeu.h"
#include "game/reglage_chrono.h"
#include "services/init.h"
#include "tests/unit/test_game_regard.h"

namespace {

constexpr const char* Titre = "P A R - O L I X    Z E P H A N E    ";

class MenusTest : public regard::RegardTest {
protected:
    const rt::Props& Msg(const std::string& controle) { return screen().Painted("MSG." + controle); }
    std::vector<int> SonsDepuis(std::size_t n) {
        const std::vector<int> tous = screen().SoundNumbers();
        return {tous.begin() + static_cast<long>(n), tous.end()};
    }
};

// Each level played in turn: sound 38, the title ends with the level, and only its entry is checked.
TEST_F(MenusTest, LevelSetsTitleAndCheckMark) {
    const struct {
        int index;
        const char* nom;
    } etapes[] = {{1, "Champion"}, {1, "Champion"}, {3, "Débutant"}, {0, "Expert"}};
    double t = 1;
    for (const auto& e : etapes) {
        screen().Click("JEU.Niv(" + std::to_string(e.index) + ")", t);
        RunUntil(t += 1);
        EXPECT_EQ(INIT.Niveau, e.index);
        EXPECT_EQ(screen().Window("JEU").props.caption, std::string(Titre) + "niveau " + e.nom);
        for (int i = 0; i <= 3; ++i)
            EXPECT_EQ(screen().Painted("JEU.Niv(" + std::to_string(i) + ")").checked, i == e.index) << e.nom << i;
    }
    EXPECT_EQ(screen().SoundNumbers(), std::vector<int>(4, 38));
}

// "Résultats" shows the log on a dark green panel; the next message, the About one, is on dark blue.
TEST_F(MenusTest, ResultsThenAboutPanelColours) {
    const struct {
        const char* menu;
        rt::Colour panneau;
        const char* titre;
        const char* texte;
        const char* icone;
    } cas[] = {{"JEU.TABLEAUX", 0x004000, "RESULTATS", "", "msg_poignee"},
               {"JEU.VERSION", 0xC00000, "A propos de PAR-OLIX ZEPHANE", "Version V 5.05\r\n\r\n", "msg_info"},
               {"JEU.TABLEAUX", 0x004000, "RESULTATS", "", "msg_poignee"},
               {"JEU.VERSION", 0xC00000, "A propos de PAR-OLIX ZEPHANE", "Version V 5.05\r\n\r\n", "msg_info"}};
    double t = 1;
    for (const auto& c : cas) {
        screen().Click(c.menu, t);
        A(t + 0.5, [this, c] {
            EXPECT_TRUE(screen().Window("MSG").visible) << c.menu;
            EXPECT_EQ(Msg("FormeMes").fillColor, c.panneau) << c.menu;
            EXPECT_EQ(Msg("TitreMessage").caption, c.titre);
            EXPECT_EQ(Msg("CONTENU").caption, c.texte);
            EXPECT_EQ(Msg("IconMessage").picture, c.icone);
        });
        screen().Click("MSG.LuMessage", t + 1);
        t += 2;
    }
    RunUntil(t);
    EXPECT_FALSE(screen().Window("MSG").visible);
    EXPECT_EQ(screen().SoundNumbers(), std::vector<int>(4, 37)) << "the message window's own sound only";
}

// "A propos de ..." answers before a round, during the draw and during the reflection.
TEST_F(MenusTest, AboutInEveryPhase) {
    const struct {
        double t;
        const char* phase;
        std::function<bool()> enCours;
    } cas[] = {{0.5, "before a round", [] { return INIT.Tirage.empty(); }},
               {7, "during the draw", [] { return !INIT.Tirage.empty() && INIT.Tirage.size() < 9; }},
               {31, "during the reflection", [] { return JEU->Minuteur.Enabled() && INIT.Secondes > 0; }}};
    Manche({8, 32});
    for (const auto& c : cas) {
        screen().Click("JEU.VERSION", c.t);
        A(c.t + 0.75, [this, &c] {
            EXPECT_TRUE(c.enCours()) << c.phase;
            EXPECT_TRUE(screen().Window("MSG").visible) << c.phase;
            EXPECT_EQ(Msg("TitreMessage").caption, "A propos de PAR-OLIX ZEPHANE") << c.phase;
            EXPECT_EQ(Msg("CONTENU").caption, "Version V 5.05\r\n\r\n") << c.phase;
            EXPECT_EQ(Msg("IconMessage").picture, "msg_info") << c.phase;
        });
        screen().Click("MSG.LuMessage", c.t + 1);
    }
    RunUntil(33);
}

// The clock face opens the dialog silently between rounds and does nothing during one; "Chronomètre" always
// opens it, after sound 38.
TEST_F(MenusTest, ClockFaceAndChronoMenu) {
    const struct {
        double t;
        const char* source;
        bool ouvre;
        bool clic;  // sound 38 when the click is served
    } cas[] = {{1, "JEU.Horloge", true, false},
               {7, "JEU.Horloge", false, false},
               {9, "JEU.Chrono", true, true},
               {31, "JEU.Chrono", true, true}};
    Manche({8, 10, 32});
    for (const auto& c : cas) {
        screen().Click(c.source, c.t);
        A(c.t + 0.1, [this, &c] {
            EXPECT_EQ(RéglageChrono.Loaded() && screen().Window("RéglageChrono").visible, c.ouvre) << c.source << c.t;
            bool clic = false;
            for (const auto& son : screen().Sounds())
                clic |= son.number == 38 && son.time >= c.t && son.time < c.t + 0.1;
            EXPECT_EQ(clic, c.clic) << c.source << c.t;
        });
        screen().Click("RéglageChrono.AnnuleRéglage", c.t + 1);
    }
    RunUntil(33);
    EXPECT_FALSE(RéglageChrono.Loaded());
}

// "Dico" opens the word-database window with no sound, on the last word the game looked up.
TEST_F(MenusTest, DicoShowsTheLastWordFound) {
    ASSERT_EQ(Dictionnaire->Cherche("BATON"), DictionnaireForm::Recherche::Trouve);
    const std::size_t avant = screen().SoundNumbers().size();
    screen().Click("JEU.InfoDico", 1);
    screen().Click("Dictionnaire.Quit", 3);
    A(2, [this] {
        EXPECT_TRUE(screen().Window("Dictionnaire").visible);
        EXPECT_EQ(screen().Painted("Dictionnaire.AffMot").caption, "BATON");
    });
    RunUntil(4);
    EXPECT_FALSE(Dictionnaire.Loaded());
    EXPECT_EQ(SonsDepuis(avant), std::vector<int>{});
}

// "Web" plays sound 38 and opens only an http or https address, blanks around it aside; nothing is ever reported.
TEST_F(MenusTest, WebOpensOnlyWebAddresses) {
    const struct {
        const char* adresse;
        const char* ouverte;  // nullptr: nothing opened
    } cas[] = {{"http://www.parolix.fr", "http://www.parolix.fr"},
               {"  https://parolix.fr/jeu?v=5.05 \t", "https://parolix.fr/jeu?v=5.05"},
               {"HTTPS://PAROLIX.FR", "HTTPS://PAROLIX.FR"},
               {"/usr/bin/xterm", nullptr},
               {"file:///etc/passwd", nullptr},
               {"xterm -e rm -rf ~", nullptr},
               {"http://x.fr & rm -rf ~", nullptr},
               {"javascript:alert(1)", nullptr},
               {"http://", nullptr},
               {"", nullptr},
               {"   ", nullptr}};
    // The message window, made hidden by the start-up, must never show.
    screen().recordTranscript = true;
    double t = 1;
    for (const auto& c : cas) {
        INIT.AdresseSite = c.adresse;
        const std::size_t urls = screen().Urls().size();
        const std::size_t sons = screen().SoundNumbers().size();
        screen().Click("JEU.ConnexionSite", t);
        RunUntil(t += 1);
        std::vector<std::string> ouvertes(screen().Urls().begin() + static_cast<long>(urls), screen().Urls().end());
        EXPECT_EQ(ouvertes, c.ouverte ? std::vector<std::string>{c.ouverte} : std::vector<std::string>{}) << c.adresse;
        EXPECT_EQ(SonsDepuis(sons), std::vector<int>{38}) << c.adresse;
        EXPECT_EQ(INIT.AdresseSite, c.adresse);
    }
    EXPECT_TRUE(screen().Boxes().empty());
    for (const auto& ligne : screen().Transcript()) EXPECT_EQ(ligne.find("MSG shown"), std::string::npos) << ligne;
}

// "Manuel d'utilisation" plays sound 38 and opens the help file at its index.
TEST_F(MenusTest, ManualOpensHelpIndex) {
    screen().Click("JEU.REGLES", 1);
    RunUntil(2);
    EXPECT_EQ(screen().SoundNumbers(), std::vector<int>{38});
    ASSERT_EQ(screen().Helps().size(), 1u);
    EXPECT_EQ(screen().Helps()[0].command, rt::HelpCommand::Index);
    EXPECT_EQ(screen().Helps()[0].file, runtime().helpFile);
}

}  // namespace
