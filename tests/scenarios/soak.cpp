// Soak test: whole games by a randomised player, the game's invariants checked at every event it serves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/jeu.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"
#include "tests/testkit/partie.h"

namespace {

using rt::headless::StopRun;

// A broken invariant, thrown where it is seen so the run stops on the spot.
struct Faute {
    std::string quoi;
};

// The results log summed up: each side's words and points, and the last line's word if it is the player's.
struct Journal {
    int motsOrdi = 0, pointsOrdi = 0, motsJoueur = 0, pointsJoueur = 0, dernierDuJoueur = 0;
    int Mots() const { return motsOrdi + motsJoueur; }
};

// The log as the player reads it: after the header, the computer's words in column 6, the player's in column 24.
Journal LitJournal(const std::string& historique) {
    Journal j;
    std::size_t pos = historique.find("\r\n\r\n");
    if (pos == std::string::npos) return j;
    for (pos += 4; pos < historique.size(); pos += 2) {
        const std::size_t fin = historique.find("\r\n", pos);
        if (fin == std::string::npos) throw Faute{"log line without its line break"};
        const std::string ligne = historique.substr(pos, fin - pos);
        const std::size_t colonne = ligne.size() > 23 ? 23 : 5;
        if (ligne.size() <= colonne || ligne[colonne - 1] != ' ' ||
            ligne.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", colonne) != std::string::npos)
            throw Faute{"malformed log line \"" + ligne + "\""};
        const int longueur = static_cast<int>(ligne.size() - colonne);
        j.dernierDuJoueur = colonne == 23 ? longueur : 0;
        (colonne == 23 ? j.motsJoueur : j.motsOrdi) += 1;
        (colonne == 23 ? j.pointsJoueur : j.pointsOrdi) += longueur;
        pos = fin;
    }
    return j;
}

// One deal, from "Distribution" to the next one: when it started, its round, the log and the refusals by then.
struct Donne {
    double debut = 0;
    int tour = 0;
    Journal journal;
    int refus = 0;
    bool ouverte = false;
};

int Variable(const char* nom, int defaut) {
    const char* valeur = std::getenv(nom);
    return valeur ? std::atoi(valeur) : defaut;
}

// The dialogs that run their own loop over the game window.
const char* const Dialogues[] = {"MSG", "COMBIEN", "MIEUX", "RéglageChrono", "Dictionnaire"};

// The game window's menu commands, but the levels.
const char* const Menus[] = {"JEU.TABLEAUX", "JEU.VERSION", "JEU.Chrono",       "JEU.InfoDico",
                             "JEU.TERMINE",  "JEU.REGLES",  "JEU.ConnexionSite"};

// Nothing plays for longer than this in one deal, however slow the player.
constexpr double DureeMaxDonne = 900;

class Partie final : public testkit::GameTest {
public:
    explicit Partie(unsigned graine) : graine_(graine), hasard_(graine) {
        screen().yieldCost = Pile(0.3) ? 0 : Hasard(0.001, 0.05);
        screen().boxDelay = Pile(0.5) ? 0 : Hasard(0.1, 1.5);
        screen().timeLimit = 40000;
        screen().answerBoxes = [this](const rt::MessageBoxRequest& b) { return Repond(b); };
        screen().onIdle = [this] { Regarde(); };
    }

    void AfterStartUp() override { testkit::NumberedCompliments(); }

    // Plays one game to its end; the fault, with the last events, or nothing.
    std::string Joue() {
        try {
            ShowGameWindow();
            Espionne();
            runtime().Run([] { return false; });
        } catch (const rt::ProgramEnd&) {
            if (terminee_) return {};
            Note("the program ended before its verdict");
        } catch (const StopRun&) {
            if (fini_) return {};
            Note("the game never ended");
        } catch (const Faute& f) {
            Note(f.quoi);
        } catch (const std::exception& e) {
            // Among them the headless backend's Stall: the program waits with nothing left to happen.
            Note(std::string("exception: ") + e.what());
        }
        return Rapport();
    }

private:
    void TestBody() override {}

    // ---- The player's dice ----
    double Hasard(double a, double b) { return std::uniform_real_distribution<double>(a, b)(hasard_); }
    int Entier(int a, int b) { return std::uniform_int_distribution<int>(a, b)(hasard_); }
    bool Pile(double p) { return Hasard(0, 1) < p; }
    template <class Liste>
    const auto& UnDe(const Liste& liste) {
        return liste[static_cast<std::size_t>(Entier(0, static_cast<int>(std::size(liste)) - 1))];
    }
    static std::string Temps(double t) {
        char texte[32];
        return {texte, static_cast<std::size_t>(std::snprintf(texte, sizeof texte, "%9.3f", t))};
    }

    // ---- What the player sees ----
    double Now() { return screen().Now(); }
    bool Vu(const std::string& fenetre) { return screen().Window(fenetre).visible; }
    bool Actif(const std::string& chemin) { return screen().OnScreen(chemin) && screen().Painted(chemin).enabled; }
    std::string Texte(const std::string& chemin) { return screen().Painted(chemin).caption; }
    static std::string Case(int i) { return "JEU.TirageLettre(" + std::to_string(i) + ")"; }

    // ---- The events, the last thirty kept for the report ----
    void Note(const std::string& quoi) {
        evenements_.push_back(Temps(Now()) + "  " + quoi);
        if (evenements_.size() > 30) evenements_.pop_front();
    }

    std::string Rapport() {
        std::string r = "seed " + std::to_string(graine_) + " (PAROLIX_SOAK_SEED=" + std::to_string(graine_) +
                        " PAROLIX_SOAK_GAMES=1 replays it); last events:\n";
        for (const auto& e : evenements_) r += "  " + e + "\n";
        return r + "  then: " + Etat() + "\n";
    }

    // The windows shown, the timers on and the status line at the moment of the fault.
    std::string Etat() {
        std::string e = "windows";
        for (const char* d : Dialogues)
            if (Vu(d)) e += std::string(" ") + d;
        e += "; timers";
        for (const rt::Timer* t : Minuteries())
            if (t->Enabled()) e += " " + t->Name();
        return e + "; status \"" + Texte("JEU.MESSAGE") + "\"";
    }

    std::vector<rt::Timer*> Minuteries() {
        JeuForm& j = *JEU;
        return {&j.AnimeAttente, &j.Generic,  &j.EFFET1,   &j.FLASHEUR2,
                &j.ChronoTirage, &j.Compteur, &j.Flasheur, &j.Minuteur};
    }

    // The player's next move is due at this time; he does nothing else till then.
    double Plus(double delai) { return prochain_ = Now() + delai; }

    void Clic(const std::string& chemin, double delai) {
        screen().Click(chemin, Plus(delai));
        Note("click " + chemin + " at " + Temps(prochain_));
    }

    // ---- Hooks: after each handler of the game window, and at each idle point ----
    void Espionne() {
        for (rt::Control* c : JEU->Controls())
            if (auto clic = c->Click) c->Click = [this, clic] { clic(), VerifieToujours(); };
        auto distribue = JEU->Début.Click;
        JEU->Début.Click = [this, distribue] { FermeDonne(), distribue(), OuvreDonne(); };
        for (rt::Timer* t : Minuteries()) {
            auto tic = t->Tick;
            t->Tick = [this, tic] { tic(), VerifieToujours(); };
        }
    }

    // Holds at every moment, in the middle of any procedure.
    void VerifieToujours() {
        if (INIT.Tirage.size() > 9) throw Faute{"more than nine letters drawn: " + INIT.Tirage};
        if (INIT.Tour < 1 || INIT.Tour > 11) throw Faute{"round number out of 1..11: " + std::to_string(INIT.Tour)};
        const JeuForm& j = *JEU;
        for (const auto& [a, b] : {std::pair{&j.AnimeAttente, &j.Generic}, std::pair{&j.ChronoTirage, &j.Compteur},
                                   std::pair{&j.Minuteur, &j.Compteur}})
            if (a->Enabled() && b->Enabled()) throw Faute{a->Name() + " and " + b->Name() + " on together"};
        if (INIT.RechercheEnCours && (Vu("COMBIEN") || Vu("MIEUX"))) throw Faute{"a claim while the search runs"};
        if (JEU->TirageLettre(1).Enabled()) VerifieTuiles();
    }

    // While the player spells, each tile shows its free letter and the blank tiles are the letters placed.
    void VerifieTuiles() {
        int vides = 0;
        for (int i = 1; i <= 9; ++i) {
            const std::string& tuile = JEU->TirageLettre(i).Caption();
            vides += tuile == " ";
            if (tuile != INIT.LettresDispo.substr(i - 1, 1))
                throw Faute{"tile " + std::to_string(i) + " shows \"" + tuile + "\", not its free letter"};
        }
        if (vides != INIT.NbChoisies || INIT.Reponse.size() != static_cast<std::size_t>(vides))
            throw Faute{std::to_string(vides) + " blank tiles, " + std::to_string(INIT.NbChoisies) + " letters placed"};
    }

    int ScoreVu(int i) { return std::stoi(Texte("JEU.Score(" + std::to_string(i) + ")")); }

    // Scores against the log; a refused word's points may still be on their way back.
    void VerifieScores(const std::string& quoi, int ordi, int joueur, const Journal& j) {
        const int accepte = j.pointsJoueur - pointsRefuses_;
        if (refusEnCours_ && joueur == accepte) refusEnCours_ = false;
        const bool enRetour = refusEnCours_ && joueur == accepte + dernierRefus_;
        if (ordi != j.pointsOrdi || (joueur != accepte && !enRetour))
            throw Faute{quoi + " " + std::to_string(ordi) + "/" + std::to_string(joueur) + " but the log makes " +
                        std::to_string(j.pointsOrdi) + "/" + std::to_string(accepte)};
    }

    // The labels show the log at every idle point; the scores themselves, once nothing of the game is on the
    // stack (both nil after a new game, until its first deal clears the log).
    void VerifieScores(const Journal& j, bool auRepos) {
        VerifieScores("score labels", ScoreVu(1), ScoreVu(2), j);
        if (!auRepos) return;
        if (nouvellePartie_ && j.Mots() > 0) {
            if (INIT.ScoreOrdi != 0 || INIT.ScoreJoueur != 0) throw Faute{"scores not nil in a new game"};
        } else {
            VerifieScores("scores", INIT.ScoreOrdi, INIT.ScoreJoueur, j);
        }
    }

    bool AuRepos() {
        for (const char* d : Dialogues)
            if (Vu(d)) return false;
        return Now() >= finBoite_;
    }

    void VerifieAuRepos() {
        VerifieToujours();
        VerifieScores(LitJournal(INIT.Historique), AuRepos());
        if (donne_.ouverte && Now() - donne_.debut > DureeMaxDonne)
            throw Faute{"round " + std::to_string(donne_.tour) + " never ended"};
    }

    // ---- One claim resolution per deal ----
    void OuvreDonne() {
        const Journal j = LitJournal(INIT.Historique);
        if (j.Mots() == 0) pointsRefuses_ = refus_ = 0;
        donne_ = {Now(), INIT.Tour, j, refus_, true};
        Note("deal of round " + std::to_string(INIT.Tour));
        if (!nouvellePartie_) return;
        if (j.Mots() != 0 || INIT.Tour != 1 || ScoreVu(1) != 0 || ScoreVu(2) != 0)
            throw Faute{"the new game does not start from nothing"};
        fini_ = true;
        throw StopRun{};
    }

    // A deal ends with at most one word scored, the computer's or the player's, and the round counted for it.
    void FermeDonne() {
        if (!donne_.ouverte) return;
        donne_.ouverte = false;
        const Journal j = LitJournal(INIT.Historique);
        VerifieScores(j, true);
        if (refusEnCours_) throw Faute{"a refused word's points are still shown"};
        const int ordi = j.motsOrdi - donne_.journal.motsOrdi, joueur = j.motsJoueur - donne_.journal.motsJoueur;
        const int refuses = refus_ - donne_.refus, marques = ordi + joueur - refuses;
        if (ordi > 1 || joueur > 1 || marques > 1 || INIT.Tour - donne_.tour != marques)
            throw Faute{"round " + std::to_string(donne_.tour) + " resolved " + std::to_string(ordi) +
                        " computer's and " + std::to_string(joueur) + " player's words (" + std::to_string(refuses) +
                        " refused), the round counter went to " + std::to_string(INIT.Tour)};
    }

    // ---- The boxes ----
    rt::Answer Repond(const rt::MessageBoxRequest& b) {
        finBoite_ = std::max(finBoite_, Now() + screen().boxDelay);
        rt::Answer r = rt::Answer::Ok;
        if (b.title == "ARBITRAGE") r = Arbitre();
        else if (b.text.find("NOUVELLE PARTIE") != std::string::npos) r = FinDePartie();
        else if (b.buttons == rt::Buttons::YesNo) r = rt::Answer::No;
        Note("box \"" + b.title + "\" answered " + (r == rt::Answer::Yes ? "Yes" : r == rt::Answer::No ? "No" : "OK"));
        return r;
    }

    rt::Answer Arbitre() {
        if (Pile(0.6)) return rt::Answer::Yes;
        dernierRefus_ = LitJournal(INIT.Historique).dernierDuJoueur;
        if (dernierRefus_ == 0) throw Faute{"a word judged that the log does not hold"};
        pointsRefuses_ += dernierRefus_;
        ++refus_;
        refusEnCours_ = true;
        return rt::Answer::No;
    }

    rt::Answer FinDePartie() {
        FermeDonne();
        const int marques = LitJournal(INIT.Historique).Mots() - refus_;
        if (INIT.Tour != 11 || marques != 10)
            throw Faute{"the game ends at round " + std::to_string(INIT.Tour) + " with " + std::to_string(marques) +
                        " words scored"};
        terminee_ = true;
        nouvellePartie_ = Pile(0.5);
        return nouvellePartie_ ? rt::Answer::Yes : rt::Answer::No;
    }

    // ---- The player ----
    void Regarde() {
        VerifieAuRepos();
        if (Now() < prochain_) return;
        // A message is read at once, or left open while the chrono and the claims go on behind it.
        if (Vu("MSG")) return Clic("MSG.LuMessage", Pile(0.9) ? Hasard(0.1, 2) : Hasard(5, 40));
        if (Vu("COMBIEN") || Vu("MIEUX")) return Reclame();
        reclamation_.clear();
        if (Vu("RéglageChrono")) return RegleChrono();
        if (Vu("Dictionnaire"))
            return Clic(Pile(0.3) ? "Dictionnaire.KVR3Suivant" : "Dictionnaire.Quit", Hasard(0.2, 2));
        JoueSurJeu();
    }

    // A count, "OUI" or "NON", or nothing at all until the hourglass runs out.
    void Reclame() {
        const std::string dialogue = Vu("MIEUX") ? "MIEUX" : "COMBIEN";
        if (dialogue != reclamation_) {
            reclamation_ = dialogue;
            ouverture_ = Now();
            laisseFiler_ = Pile(0.15);
            if (laisseFiler_) Note("lets the claim time out");
        }
        if (laisseFiler_) return;
        // Now and then a hair before the hourglass runs out, when its last tick may overtake the answer.
        const double fin = ouverture_ + Hasard(24.9, 25) - Now();
        const double delai = Pile(0.6) ? Hasard(0.2, 4) : Pile(0.5) ? Hasard(4, 20) : std::max(0.01, fin);
        if (Vu("MIEUX")) return Clic(Pile(0.5) ? "MIEUX.CdeOUI" : "MIEUX.CdeNON", delai);
        std::vector<int> comptes = {0};
        for (int i = 2; i <= 9; ++i)
            if (screen().Painted("COMBIEN.ReponseNombre(" + std::to_string(i) + ")").enabled)
                comptes.insert(comptes.end(), i <= 5 ? 3 : 1, i);
        Clic("COMBIEN.ReponseNombre(" + std::to_string(UnDe(comptes)) + ")", delai);
    }

    void RegleChrono() {
        const double t = Now() + Hasard(0.2, 1);
        const int secondes = Entier(10, 60);
        screen().Scroll("RéglageChrono.Régleur", secondes, t);
        Note("reflection time " + std::to_string(secondes));
        const char* boutons[] = {"RéglageChrono.OKréglage", "RéglageChrono.OKréglage", "RéglageChrono.AnnuleRéglage",
                                 "RéglageChrono.AffRéglage"};
        Clic(UnDe(boutons), t - Now() + Hasard(0.2, 1));
    }

    // What the phase asks for most of the time; anything else now and then.
    void JoueSurJeu() {
        if (Actif("JEU.Consonne") && Pile(0.8)) {
            Clic(Pile(0.5) ? "JEU.Consonne" : "JEU.Voyelle", Pile(0.9) ? Hasard(0.1, 2) : Hasard(3, 6));
            // A menu right behind the letter: after the ninth, it comes while the computer searches.
            if (Pile(0.25)) Clic(Pile(0.5) ? UnDe(Menus) : "JEU.Niv(1)", prochain_ - Now() + Hasard(0.2, 3));
            return;
        }
        if (Actif(Case(1)) && Pile(0.75)) return Epelle();
        if (Actif("JEU.Début") && Pile(0.6)) return Clic("JEU.Début", Hasard(0.2, 3));
        Fantaisie();
    }

    // A letter still on the board most of the time, else a blank tile, which takes the last letter back;
    // now and then a double click, whose second click lands during the first one's sound.
    void Epelle() {
        std::vector<int> pleines, vides;
        for (int i = 1; i <= 9; ++i) (Texte(Case(i)) == " " ? vides : pleines).push_back(i);
        const bool reprise = !vides.empty() && (pleines.empty() || Pile(0.2));
        const std::string tuile = Case(UnDe(reprise ? vides : pleines));
        Clic(tuile, Hasard(0.2, 2));
        if (Pile(0.1)) Clic(tuile, 0.001 + prochain_ - Now());
    }

    void Fantaisie() {
        static const char* const clics[] = {"JEU.Horloge", "JEU.DBPush1",  "JEU.DBPush2",
                                            "JEU.Début",   "JEU.Consonne", "JEU.Voyelle"};
        const double delai = Hasard(0.1, 3);
        switch (Entier(0, 8)) {
            case 0: return Clic(UnDe(clics), delai);
            case 8: return Clic(UnDe(Menus), delai);
            case 1: return Clic("JEU.Niv(" + std::to_string(Entier(0, 3)) + ")", delai);
            case 2: return Clic(Case(Entier(1, 9)), delai);
            case 3: return Ecrit(delai);
            case 4: return Survole(delai);
            case 5: return screen().Close("JEU", Plus(delai));
            case 6: return screen().Press("JEU", rt::Key::F1, Plus(delai));
            default: return Survole(Hasard(1, 8));
        }
    }

    void Ecrit(double delai) {
        std::string texte;
        for (int n = Entier(0, 8); n > 0; --n) texte += static_cast<char>((Pile(0.8) ? 'A' : 'a') + Entier(0, 25));
        screen().Type("JEU.BLOC", texte, Plus(delai));
        Note("types \"" + texte + "\" in the notepad");
    }

    void Survole(double delai) {
        const std::string cibles[] = {"JEU.Consonne", "JEU.Voyelle", "JEU.LETTRES", Case(Entier(1, 9))};
        screen().MouseMove(UnDe(cibles), Plus(delai));
    }

    unsigned graine_;
    std::mt19937 hasard_;
    std::deque<std::string> evenements_;
    double prochain_ = 0;
    double finBoite_ = 0;
    // The claim dialog the player is answering, since when, and whether he lets it run out.
    std::string reclamation_;
    double ouverture_ = 0;
    bool laisseFiler_ = false;
    Donne donne_;
    // The words refused in this game, their points, the last one's, and whether its points are still shown.
    int refus_ = 0;
    int pointsRefuses_ = 0;
    int dernierRefus_ = 0;
    bool refusEnCours_ = false;
    bool terminee_ = false;
    bool nouvellePartie_ = false;
    bool fini_ = false;
};

// Games by the randomised player break none of the game's invariants at any event; each failure names its seed.
TEST(Soak, RandomGamesKeepTheInvariants) {
    const int parties = Variable("PAROLIX_SOAK_GAMES", 30);
    const auto premiere = static_cast<unsigned>(Variable("PAROLIX_SOAK_SEED", 1));
    int fautes = 0;
    const auto debut = std::chrono::steady_clock::now();
    for (int n = 0; n < parties; ++n) {
        const std::string faute = Partie(premiere + n).Joue();
        if (!faute.empty() && ++fautes <= 5) ADD_FAILURE() << faute;
    }
    const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
    std::printf("%d games in %.2f s: %.1f games per second\n", parties, duree.count(), parties / duree.count());
    EXPECT_EQ(fautes, 0) << "games with a broken invariant, out of " << parties;
}

}  // namespace
