// A whole game played by a scripted player, from "Distribution" to the verdict and a new game, against its transcript.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/jeu.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"
#include "tests/testkit/partie.h"

namespace {

using rt::headless::StopRun;

// What the player does at one claim: his count (0 "rien", -1 none: the time-out), "OUI" to the computer's
// question, a take-back while spelling, and his answer to the arbitration.
struct Conduite {
    int annonce;
    bool oui;
    bool reprise;
    rt::Answer arbitrage;
};

// Claims in turn: a take-back and an accepted word, "OUI" then a refused word, a time-out, and so on.
const Conduite Plan[] = {
    {3, false, true, rt::Answer::Yes},  {-2, true, false, rt::Answer::No},  {-1, false, false, rt::Answer::Yes},
    {2, false, false, rt::Answer::Yes}, {0, false, false, rt::Answer::Yes}, {4, false, false, rt::Answer::Yes},
    {-2, true, false, rt::Answer::Yes}, {3, false, false, rt::Answer::Yes},
};

class PartieComplete : public testkit::GameTest {
protected:
    PartieComplete() {
        screen().recordTranscript = true;
        // Each yield costs a little, so the search spans a second or two of the chrono.
        screen().yieldCost = 0.05;
        screen().answerBoxes = [this](const rt::MessageBoxRequest& box) { return Repond(box); };
        screen().onIdle = [this] { Regarde(); };
    }

    void AfterStartUp() override { testkit::NumberedCompliments(); }

    const Conduite& Actuelle() const { return Plan[static_cast<std::size_t>(annonces_ - 1) % std::size(Plan)]; }

    rt::Answer Repond(const rt::MessageBoxRequest& box) {
        if (box.title == "ARBITRAGE") return Actuelle().arbitrage;
        if (box.text.find("NOUVELLE PARTIE") != std::string::npos) {
            nouvellePartie_ = true;
            return rt::Answer::Yes;
        }
        return rt::Answer::No;
    }

    bool Vu(const std::string& fenetre) { return screen().Window(fenetre).visible; }
    bool Actif(const std::string& chemin) { return screen().OnScreen(chemin) && screen().Painted(chemin).enabled; }
    std::string Texte(const std::string& chemin) { return screen().Painted(chemin).caption; }
    void Clic(const std::string& chemin, double delai = 0.7) {
        occupe_ = screen().Now() + delai;
        screen().Click(chemin, occupe_);
    }

    // The player looks at the screen whenever the game waits for him, and acts on what he sees.
    void Regarde() {
        // The message window is read for a second, however busy the player is.
        if (Vu("MSG")) {
            if (screen().Now() >= lecture_) screen().Click("MSG.LuMessage", lecture_ = screen().Now() + 1);
            return;
        }
        if (screen().Now() < occupe_) return;
        if (Vu("COMBIEN") || Vu("MIEUX")) return Reclame();
        dialogue_ = false;
        if (Actif("JEU.TirageLettre(1)") && Texte("JEU.MESSAGE").starts_with("Choisissez")) return Epelle();
        if (Actif("JEU.Consonne")) return Tire();
        if (!Actif("JEU.Début")) return;
        if (nouvellePartie_) throw StopRun{};
        Clic("JEU.Début", 2);
    }

    void Reclame() {
        if (!dialogue_) ++annonces_;
        dialogue_ = true;
        const Conduite& c = Actuelle();
        if (Vu("MIEUX")) {
            // "Avez-vous mieux que  N lettres ?"
            ordi_ = std::stoi(Texte("JEU.MESSAGE").substr(20));
            return Clic(c.oui ? "MIEUX.CdeOUI" : "MIEUX.CdeNON", 2);
        }
        if (c.annonce == -1) return;
        // -2: one more than the computer's count, or 2.
        compte_ = c.annonce == -2 ? std::max(2, ordi_ + 1) : c.annonce;
        Clic("COMBIEN.ReponseNombre(" + std::to_string(compte_) + ")", 2);
    }

    // The player spells his claimed count of letters from the left of the board, taking one back first if told.
    void Epelle() {
        double t = screen().Now() + 1;
        if (Actuelle().reprise) {
            screen().Click("JEU.TirageLettre(1)", t++);
            screen().Click("JEU.TirageLettre(1)", t++);
        }
        for (int i = 1; i <= compte_; ++i) screen().Click("JEU.TirageLettre(" + std::to_string(i) + ")", t++);
        occupe_ = t;
    }

    // Consonant and vowel in turn; with the ninth letter, a look at the results while the computer searches.
    void Tire() {
        int tirees = 0;
        for (int i = 1; i <= 9; ++i) tirees += Texte("JEU.TirageLettre(" + std::to_string(i) + ")") != " ";
        Clic(tirees % 4 == 0 ? "JEU.Consonne" : "JEU.Voyelle", 0.8);
        if (tirees == 8 && annonces_ == 1) screen().Click("JEU.TABLEAUX", occupe_ + 2);
    }

    // The transcript without the animation row and the stopwatch hand, which their own tests cover.
    std::string Transcription() {
        std::string out;
        for (const auto& l : screen().Transcript())
            if (l.find("JEU.AnimeLettre(") == std::string::npos && l.find("JEU.Aiguille") == std::string::npos)
                out += l + "\n";
        return out;
    }

    int annonces_ = 0;
    int ordi_ = 0;
    int compte_ = 0;
    bool dialogue_ = false;
    double lecture_ = 0;
    bool nouvellePartie_ = false;
    double occupe_ = 0;
};

std::string Lit(const std::string& chemin) {
    std::ifstream in(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Ten rounds and the start of a new game, with claims both ways, a take-back, a time-out, an accepted unknown
// word, a refused word and the results opened during a search, play exactly as the reviewed transcript says.
TEST_F(PartieComplete, TenRoundsThenANewGame) {
    ShowGameWindow();
    screen().timeLimit = 3000;
    EXPECT_THROW(runtime().Run([] { return false; }), StopRun);
    EXPECT_EQ(Texte("JEU.AFFTour"), "1");
    EXPECT_EQ(Texte("JEU.MESSAGE"), " Appuyer sur [Distribution]");
    const std::string attendu = std::string(PAROLIX_FIXTURES) + "/../scenarios/partie_complete.expected";
    const std::string obtenu = Transcription();
    if (obtenu != Lit(attendu)) std::ofstream(std::string(PAROLIX_BINARY_DIR) + "/partie_complete.actual") << obtenu;
    EXPECT_TRUE(obtenu == Lit(attendu)) << "transcript differs: see partie_complete.actual in the build folder";
}

}  // namespace
