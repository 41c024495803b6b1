// The computer's search: levels, hits per length, the letter test, its yields, and the chrono cutting it short.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/jeu.h"
#include "services/init.h"
#include "tests/testkit/partie.h"

namespace {

using Listes = std::map<int, std::vector<std::string>>;

// One buildable word of each length from ARBOUSTES.
const Listes UnMotParLongueur = {{2, {"SA"}},     {3, {"BAS"}},     {4, {"BRAS"}},     {5, {"ROUTE"}},
                                 {6, {"SABOTS"}}, {7, {"ROBUSTE"}}, {8, {"ROBUSTES"}}, {9, {"ARBOUSTES"}}};

// A window of the test whose one timer acts once, at the search's second yield (one virtual second each).
class Intrus : public rt::Form {
public:
    Intrus() : Form("Intrus") {
        Coup.Tick = [this] {
            Coup.SetEnabled(false);
            action();
        };
    }
    rt::Timer Coup{*this, "Coup", 2000, false};
    std::function<void()> action;
};

rt::FormRef<Intrus> INTRUS;

class RechercheTest : public testkit::GameTest {
protected:
    void SetUp() override {
        ShowGameWindow();
        // The animations yield in their own ticks: left running, they would blur the count of the search's yields.
        for (rt::Timer* t : {&JEU->AnimeAttente, &JEU->Generic, &JEU->FLASHEUR2, &JEU->Flasheur}) t->Tick = nullptr;
        screen().yieldCost = 1.0;
        INIT.Tirage = "ARBOUSTES";
    }

    // Lengths not given are empty; short entries are blank-padded, as the file reader leaves them.
    static void Remplit(const Listes& listes) {
        for (int L = 2; L <= 9; ++L) {
            auto it = listes.find(L);
            const std::vector<std::string> mots = it == listes.end() ? std::vector<std::string>{} : it->second;
            INIT.NbMots(L) = static_cast<std::int16_t>(mots.size());
            for (std::size_t j = 0; j < mots.size(); ++j) {
                auto& entree = INIT.Dico(L, static_cast<int>(j) + 1);
                entree.fill(' ');
                std::copy(mots[j].begin(), mots[j].end(), entree.begin());
            }
        }
    }

    // Virtual seconds the search took: one per yield, 0.2 per word found.
    double Cherche() {
        const double debut = screen().Now();
        JEU->ChercheMot();
        return screen().Now() - debut;
    }
};

// At each level the longest length scanned is 9 minus the level, and each longer hit joins the list.
TEST_F(RechercheTest, LevelCapsTheLength) {
    Remplit(UnMotParLongueur);
    struct Cas {
        std::int16_t niveau;
        std::string mot, trouves;
    };
    const Cas cas[] = {
        {0, "ARBOUSTES", "BRAS/ ROUTE/ SABOTS/ ROBUSTE/ ROBUSTES/ ARBOUSTES/ "},
        {1, "ROBUSTES", "BRAS/ ROUTE/ SABOTS/ ROBUSTE/ ROBUSTES/ "},
        {2, "ROBUSTE", "BRAS/ ROUTE/ SABOTS/ ROBUSTE/ "},
        {3, "SABOTS", "BRAS/ ROUTE/ SABOTS/ "},
    };
    for (const Cas& c : cas) {
        INIT.Niveau = c.niveau;
        Cherche();
        EXPECT_EQ(INIT.MotOrdi, c.mot) << c.niveau;
        EXPECT_EQ(INIT.MaxOrdi, static_cast<std::int16_t>(c.mot.size())) << c.niveau;
        EXPECT_EQ(INIT.MotsTrouves, c.trouves) << c.niveau;
        EXPECT_EQ(INIT.LettresDispo, "ARBOUSTES");
    }
}

// The scan over lists of several shapes, run one after the other so each must clear the last one's results.
TEST_F(RechercheTest, ScanKeepsTheFirstBuildableEntryOfEachLength) {
    struct Cas {
        const char* nom;
        std::string tirage;
        Listes listes;
        std::string mot, trouves;
        double duree;
    };
    const Cas cas[] = {
        {"hits at 3, 4 and 6; the earliest entry wins, every entry before it yields",
         "ARBOUSTES",
         {{2, {"ZZ"}},
          {3, {"BAS"}},
          {4, {"ZEBU", "ZEBU", "BRAS", "ROUE"}},
          {5, {"TERRE"}},
          {6, {"TRESOR", "SABOTS"}},
          {7, {"RABOTER"}},
          {8, {"ABATTOIR"}},
          {9, {"ABATTOIRS"}}},
         "SABOTS",
         "BRAS/ SABOTS/ ",
         12.6},
        {"nothing buildable", "ARBOUSTES", {{2, {"ZZ"}}, {5, {"ZZZZZ"}}}, "", "", 3},
        {"a doubled letter needs two drawn", "ARBOUSTEL", {{3, {"SOS", "BAS"}}, {6, {"SABOTS"}}}, "BAS", "", 4.2},
        {"an entry shorter than its list is never played",
         "TAUREAUXE",
         {{8, {"TAUREAUX"}}, {9, {"TAUREAUX"}}},
         "TAUREAUX",
         "TAUREAUX/ ",
         3.2},
        {"empty lists cost no yield", "ARBOUSTES", {{2, {"SA"}}, {9, {"ARBOUSTES"}}}, "ARBOUSTES", "ARBOUSTES/ ", 3.4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        INIT.Tirage = c.tirage;
        Remplit(c.listes);
        EXPECT_NEAR(Cherche(), c.duree, 1e-9);
        EXPECT_EQ(INIT.MotOrdi, c.mot);
        EXPECT_EQ(INIT.MaxOrdi, static_cast<std::int16_t>(c.mot.size()));
        EXPECT_EQ(INIT.MotsTrouves, c.trouves);
    }
}

// Once the chrono has reached the reflection time, each length costs one yield and tests nothing.
TEST_F(RechercheTest, ChronoAtTheLimitLeavesEveryLength) {
    Remplit(UnMotParLongueur);
    struct Cas {
        std::int16_t secondes;
        std::string mot;
        double duree;
    };
    for (const Cas& c : {Cas{29, "ARBOUSTES", 10.6}, Cas{30, "", 9}, Cas{31, "", 9}}) {
        INIT.Secondes = c.secondes;
        EXPECT_NEAR(Cherche(), c.duree, 1e-9) << c.secondes;
        EXPECT_EQ(INIT.MotOrdi, c.mot) << c.secondes;
    }
}

// What the player finds when the search returns: status line, notepad open with the focus, faces, draw shut, bulb on.
TEST_F(RechercheTest, ReflectionSetUpAndEnd) {
    Remplit(UnMotParLongueur);
    JEU->MsgLong.SetVisible(true);
    JEU->Consonne.SetEnabled(true);
    JEU->Voyelle.SetEnabled(true);
    JEU->ChronoTirage.SetEnabled(true);
    Cherche();
    rt::DoEvents();
    auto vu = [this](const char* path) { return screen().Painted(path); };
    EXPECT_EQ(vu("JEU.MESSAGE").caption, "*** REFLEXION ***");
    EXPECT_EQ(vu("JEU.MESSAGE").foreColor, INIT.CouleurMessage);
    for (const char* c : {"JEU.BLOC", "JEU.DBPush1", "JEU.DBPush2"}) EXPECT_TRUE(vu(c).enabled) << c;
    EXPECT_EQ(screen().FocusedPath(), "JEU.BLOC");
    EXPECT_EQ(vu("JEU.IMA").picture, "icone10");
    EXPECT_EQ(vu("JEU.figure(0)").picture, "icone04");
    EXPECT_EQ(vu("JEU.figure(1)").picture, "icone02");
    EXPECT_FALSE(vu("JEU.MsgLong").visible);
    EXPECT_FALSE(vu("JEU.Consonne").enabled);
    EXPECT_FALSE(vu("JEU.Voyelle").enabled);
    EXPECT_FALSE(JEU->ChronoTirage.Enabled());
    EXPECT_TRUE(JEU->Flasheur.Enabled());
    EXPECT_EQ(screen().SoundNumbers(), std::vector<int>{30});
    EXPECT_EQ(INIT.MotAnime, "ARBOUSTES");
    EXPECT_FALSE(INIT.RechercheEnCours);
}

struct Changement {
    const char* nom;
    std::int16_t niveau, secondes, duree;
    std::function<void()> pendant;
    std::string mot;
};

class ChangementTest : public RechercheTest, public ::testing::WithParamInterface<Changement> {};

// A level changed mid-search leaves the lengths as they were; a new reflection time counts from the next candidate.
TEST_P(ChangementTest, ChangeDuringTheSearch) {
    const Changement& c = GetParam();
    Remplit(UnMotParLongueur);
    INIT.Niveau = c.niveau;
    INIT.Secondes = c.secondes;
    INIT.DureeChrono = c.duree;
    bool enCours = false;
    INTRUS->action = [&] {
        enCours = INIT.RechercheEnCours;
        c.pendant();
    };
    INTRUS->Coup.SetEnabled(true);
    Cherche();
    EXPECT_FALSE(INTRUS->Coup.Enabled()) << "the change never came";
    EXPECT_TRUE(enCours);
    EXPECT_EQ(INIT.MotOrdi, c.mot);
}

INSTANTIATE_TEST_SUITE_P(PendantLaRecherche, ChangementTest,
                         ::testing::Values(Changement{"LevelRaised", 3, 0, 30, [] { INIT.Niveau = 0; }, "SABOTS"},
                                           Changement{"LevelLowered", 0, 0, 30, [] { INIT.Niveau = 3; }, "ARBOUSTES"},
                                           Changement{"TimeLoweredToTheSecondsCounted", 0, 10, 30,
                                                      [] { INIT.DureeChrono = 10; }, ""},
                                           Changement{"TimeRaisedPastTheSecondsCounted", 0, 30, 30,
                                                      [] { INIT.DureeChrono = 60; }, "ARBOUSTES"}),
                         [](const ::testing::TestParamInfo<Changement>& info) { return std::string(info.param.nom); });

// The program ended from within a yield (the quit question) leaves no search marked as running.
TEST_F(RechercheTest, EndingTheProgramMidSearchClearsTheRunningMark) {
    Remplit(UnMotParLongueur);
    INTRUS->action = [] { rt::End(); };
    INTRUS->Coup.SetEnabled(true);
    EXPECT_THROW(JEU->ChercheMot(), rt::ProgramEnd);
    EXPECT_FALSE(INIT.RechercheEnCours);
}

}  // namespace
