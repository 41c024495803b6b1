// Test fixture for the end of a round: a round set up after the search, the claim, the spelling, the transcript.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/jeu.h"
#include "game/jeu1.h"
#include "services/init.h"
#include "services/msg.h"
#include "tests/testkit/partie.h"

namespace manche {

constexpr rt::Colour Jaune = 0x00FFFF;

class MancheTest : public testkit::GameTest {
protected:
    MancheTest() {
        screen().recordTranscript = true;
        screen().answerBoxes = [this](const rt::MessageBoxRequest& box) {
            return box.buttons == rt::Buttons::Ok ? rt::Answer::Ok : (box.title == "ARBITRAGE" ? arbitrage : autres);
        };
        // The message window is read and closed a second after it opens.
        screen().onIdle = [this] {
            if (MSG.Loaded() && MSG->Visible() && !fermeture_) {
                fermeture_ = true;
                screen().Click("MSG.LuMessage", screen().Now() + 1);
            }
            if (!MSG.Loaded() || !MSG->Visible()) fermeture_ = false;
        };
    }

    void AfterStartUp() override { testkit::NumberedCompliments(); }

    // The round as the search leaves it: nine letters on the tiles, the computer's word and its finds.
    void Manche(const std::string& tirage, const std::string& motOrdi, const std::string& trouves = "") {
        if (!JEU->Visible()) ShowGameWindow();
        INIT.Tirage = tirage;
        INIT.LettresDispo = tirage;
        INIT.MotOrdi = motOrdi;
        INIT.MaxOrdi = static_cast<std::int16_t>(motOrdi.size());
        INIT.MotsTrouves = trouves;
        AffTirage();
        INIT.Reponse = std::string(9, ' ');
        AffReponse();
        JEU->MESSAGE.SetForeColor(INIT.CouleurMessage);
        JEU->Début.SetCaption("Distribution");
        JEU->FLASHEUR2.SetEnabled(false);
        JEU->Début.SetEnabled(false);
        JEU->Horloge.SetEnabled(false);
        rt::DoEvents();
    }

    // The claim step, with the clicks scripted beforehand; returns once the claim is resolved.
    void Annonce() { JEU->SaisieNombre(); }

    // Clicks, one a second from t, on the tiles that spell the word; returns the time of the last.
    double Epelle(const std::string& mot, double t) {
        std::string libres = INIT.Tirage;
        for (char c : mot) {
            const auto i = libres.find(c);
            libres[i] = ' ';
            screen().Click("JEU.TirageLettre(" + std::to_string(i + 1) + ")", t);
            t += 1;
        }
        return t - 1;
    }

    std::string Message() { return screen().Painted("JEU.MESSAGE").caption; }
    rt::Colour CouleurMessage() { return screen().Painted("JEU.MESSAGE").foreColor; }
    std::string Peint(const std::string& chemin) { return screen().Painted(chemin).caption; }
    // The captions of a row of nine labels, as painted.
    std::string Rangee(const std::string& nom) {
        std::string r;
        for (int i = 1; i <= 9; ++i) r += Peint("JEU." + nom + "(" + std::to_string(i) + ")");
        return r;
    }

    // The time of the first transcript line from `depuis` on that holds the fragment; -1 when none does.
    double Quand(const std::string& fragment, std::size_t depuis = 0) {
        const auto& lignes = screen().Transcript();
        for (std::size_t i = depuis; i < lignes.size(); ++i)
            if (lignes[i].find(fragment) != std::string::npos) return std::stod(lignes[i]);
        return -1;
    }
    // The times of every transcript line from `depuis` on that holds the fragment.
    std::vector<double> Temps(const std::string& fragment, std::size_t depuis = 0) {
        std::vector<double> out;
        const auto& lignes = screen().Transcript();
        for (std::size_t i = depuis; i < lignes.size(); ++i)
            if (lignes[i].find(fragment) != std::string::npos) out.push_back(std::stod(lignes[i]));
        return out;
    }
    // The first transcript line from `depuis` on that holds the fragment, without its time; empty when none does.
    std::string Ligne(const std::string& fragment, std::size_t depuis = 0) {
        const auto& lignes = screen().Transcript();
        for (std::size_t i = depuis; i < lignes.size(); ++i)
            if (lignes[i].find(fragment) != std::string::npos) return lignes[i].substr(10);
        return {};
    }
    // How many transcript lines fall strictly between two times.
    int LignesEntre(double a, double b) {
        int n = 0;
        for (const auto& l : screen().Transcript()) n += std::stod(l) > a && std::stod(l) < b;
        return n;
    }
    // How many times the message window opened with this title from `depuis` on.
    int Fenetres(const std::string& titre, std::size_t depuis) {
        return static_cast<int>(Temps("MSG.TitreMessage caption=\"" + titre + "\"", depuis).size());
    }
    std::size_t Marque() { return screen().Transcript().size(); }
    // The numbers of the sounds played from time t on.
    std::vector<int> SonsDepuis(double t) {
        std::vector<int> out;
        for (const auto& s : screen().Sounds())
            if (s.time >= t) out.push_back(s.number);
        return out;
    }

    rt::Answer arbitrage = rt::Answer::Yes;
    rt::Answer autres = rt::Answer::Yes;

private:
    bool fermeture_ = false;
};

}  // namespace manche
