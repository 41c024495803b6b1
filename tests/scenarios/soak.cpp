// Soak test: whole games by a randomised player, the game's invariants checked at every event it serves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <vector>

#include "game/jeu.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"
#include "tests/testkit/partie.h"

namespace {

using rt::headless::Stall;
using rt::headless::StopRun;

// A broken invariant, thrown where it is seen so the run stops on the spot.
struct Faute {
    std::string quoi;
};

// One line of the results log: whose word, and its length.
struct Ligne {
    bool joueur;
    int longueur;
};

// The log as the player reads it: after the header, the computer's words in column 6, the player's in column 24.
std::vector<Ligne> LitJournal(const std::string& historique) {
    std::vector<Ligne> lignes;
    std::size_t pos = historique.find("\r\n\r\n");
    if (pos == std::string::npos) return lignes;
    for (pos += 4; pos < historique.size();) {
        const std::size_t fin = historique.find("\r\n", pos);
        if (fin == std::string::npos) throw Faute{"log line without its line break"};
        const std::string ligne = historique.substr(pos, fin - pos);
        const std::size_t colonne = ligne.size() > 23 ? 23 : 5;
        if (ligne.size() <= colonne || ligne[colonne - 1] != ' ' ||
            ligne.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ", colonne) != std::string::npos)
            throw Faute{"malformed log line \"" + ligne + "\""};
        lignes.push_back({colonne == 23, static_cast<int>(ligne.size() - colonne)});
        pos = fin + 2;
    }
    return lignes;
}

// One deal, from "Distribution" to the next one: where it started in time, in rounds and in the log.
struct Donne {
    double debut = 0;
    int tour = 0;
    std::size_t lignes = 0;
    bool ouverte = false;
};

int Variable(const char* nom, int defaut) {
    const char* valeur = std::getenv(nom);
    return valeur ? std::atoi(valeur) : defaut;
}

// The dialogs that run their own loop over the game window.
const char* const Dialogues[] = {"MSG", "COMBIEN", "MIEUX", "RéglageChrono", "Dictionnaire"};

// Nothing plays for longer than this in one deal, however slow the player.
constexpr double DureeMaxDonne = 900;

class Partie final : public testkit::GameTest {
public:
    explicit Partie(unsigned graine) : graine_(graine), hasard_(graine) {
        for (int k = 0; k < 29; ++k) INIT.Compliments[k] = "compliment " + std::to_string(k);
        screen().yieldCost = Pile(0.3) ? 0 : Hasard(0.001, 0.05);
        screen().boxDelay = Pile(0.5) ? 0 : Hasard(0.1, 1.5);
        screen().timeLimit = 40000;
        screen().answerBoxes = [this](const rt::MessageBoxRequest& b) { return Repond(b); };
        screen().onIdle = [this] { Regarde(); };
    }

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
        } catch (const Stall& s) {
            Note(std::string("stalled: ") + s.what());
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
        std::snprintf(texte, sizeof texte, "%9.3f", t);
        return texte;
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
        return {&j.AnimeAttente, &j.Generic, &j.EFFET1, &j.FLASHEUR2, &j.ChronoTirage, &j.Compteur, &j.Flasheur, &j.Minuteur};
    }

    void Clic(const std::string& chemin, double delai) {
        prochain_ = Now() + delai;
        screen().Click(chemin, prochain_);
        Note("click " + chemin + " at " + Temps(prochain_));
    }

    // ---- Hooks: after each handler of the game window, and at each idle point ----
    void Espionne() {
        for (rt::Control* c : JEU->Controls()) {
            if (!c->Click) continue;
            auto clic = c->Click;
            const bool debut = c == &JEU->Début;
            c->Click = [this, clic, debut] {
                if (debut) FermeDonne();
                clic();
                if (debut) OuvreDonne();
                VerifieToujours();
            };
        }
        for (rt::Timer* t : Minuteries()) {
            auto tic = t->Tick;
            t->Tick = [this, tic] {
                tic();
                VerifieToujours();
            };
        }
    }

    // Holds at every moment, in the middle of any procedure.
    void VerifieToujours() {
        if (INIT.Tirage.size() > 9) throw Faute{"more than nine letters drawn: " + INIT.Tirage};
        if (INIT.Tour < 1 || INIT.Tour > 11) throw Faute{"round number out of 1..11: " + std::to_string(INIT.Tour)};
        const JeuForm& j = *JEU;
        const struct {
            const rt::Timer& a;
            const rt::Timer& b;
        } exclus[] = {{j.AnimeAttente, j.Generic}, {j.ChronoTirage, j.Compteur}, {j.Minuteur, j.Compteur}};
        for (const auto& e : exclus)
            if (e.a.Enabled() && e.b.Enabled()) throw Faute{e.a.Name() + " and " + e.b.Name() + " on together"};
    }

    // The points of each side that the log accounts for; a refused word's points are taken back.
    struct Totaux {
        int ordi = 0;
        int joueur = 0;
        int refuse = 0;  // the last refused word's length
    };

    Totaux Compte(const std::vector<Ligne>& lignes) const {
        Totaux t;
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            const bool refuse = std::find(refus_.begin(), refus_.end(), i) != refus_.end();
            if (!lignes[i].joueur) t.ordi += lignes[i].longueur;
            else if (!refuse) t.joueur += lignes[i].longueur;
            else t.refuse = lignes[i].longueur;
        }
        return t;
    }

    int ScoreVu(int i) { return std::stoi(Texte("JEU.Score(" + std::to_string(i) + ")")); }

    // The score labels always show the sums of the log; a refusal may still be on its way back.
    void VerifieScoresVus(const Totaux& t) {
        const int ordi = ScoreVu(1), joueur = ScoreVu(2);
        if (ordi != t.ordi) throw Faute{"computer's score shows " + std::to_string(ordi) + ", its words make " +
                                        std::to_string(t.ordi)};
        if (refusEnCours_ && joueur == t.joueur) refusEnCours_ = false;
        if (joueur != t.joueur && !(refusEnCours_ && joueur == t.joueur + t.refuse))
            throw Faute{"player's score shows " + std::to_string(joueur) + ", his accepted words make " +
                        std::to_string(t.joueur)};
    }

    // With nothing of the game on the stack, the scores themselves match the log (both nil after a new game).
    void VerifieScores(const Totaux& t) {
        const bool remis = nouvellePartie_ && !LitJournal(INIT.Historique).empty();
        const int ordi = remis ? 0 : t.ordi, joueur = remis ? 0 : t.joueur;
        if (INIT.ScoreOrdi != ordi || INIT.ScoreJoueur != joueur)
            throw Faute{"scores " + std::to_string(INIT.ScoreOrdi) + "/" + std::to_string(INIT.ScoreJoueur) +
                        " but the log makes " + std::to_string(ordi) + "/" + std::to_string(joueur)};
    }

    bool AuRepos() {
        for (const char* d : Dialogues)
            if (Vu(d)) return false;
        return Now() >= finBoite_;
    }

    void VerifieAuRepos() {
        VerifieToujours();
        const Totaux t = Compte(LitJournal(INIT.Historique));
        VerifieScoresVus(t);
        if (AuRepos()) VerifieScores(t);
        if (donne_.ouverte && Now() - donne_.debut > DureeMaxDonne)
            throw Faute{"round " + std::to_string(donne_.tour) + " never ended"};
    }

    // ---- One claim resolution per deal ----
    void OuvreDonne() {
        const std::size_t lignes = LitJournal(INIT.Historique).size();
        if (lignes == 0) refus_.clear();
        donne_ = {Now(), INIT.Tour, lignes, true};
        Note("deal of round " + std::to_string(INIT.Tour));
        if (!nouvellePartie_) return;
        if (lignes != 0 || INIT.Tour != 1 || ScoreVu(1) != 0 || ScoreVu(2) != 0)
            throw Faute{"the new game does not start from nothing"};
        fini_ = true;
        throw StopRun{};
    }

    // A deal ends with at most one word scored, the computer's or the player's, and the round counted for it.
    void FermeDonne() {
        if (!donne_.ouverte) return;
        donne_.ouverte = false;
        const std::vector<Ligne> lignes = LitJournal(INIT.Historique);
        int ordi = 0, joueur = 0, refuses = 0;
        for (std::size_t i = donne_.lignes; i < lignes.size(); ++i) {
            (lignes[i].joueur ? joueur : ordi) += 1;
            refuses += std::find(refus_.begin(), refus_.end(), i) != refus_.end();
        }
        const int marques = ordi + joueur - refuses;
        VerifieScores(Compte(lignes));
        VerifieScoresVus(Compte(lignes));
        if (refusEnCours_) throw Faute{"a refused word's points are still shown"};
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
        const std::vector<Ligne> lignes = LitJournal(INIT.Historique);
        if (lignes.empty() || !lignes.back().joueur) throw Faute{"a word judged that the log does not hold"};
        refus_.push_back(lignes.size() - 1);
        refusEnCours_ = true;
        return rt::Answer::No;
    }

    rt::Answer FinDePartie() {
        FermeDonne();
        const int marques = static_cast<int>(LitJournal(INIT.Historique).size() - refus_.size());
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
        if (Vu("MSG")) return Clic("MSG.LuMessage", Hasard(0.1, 2));
        if (Vu("COMBIEN") || Vu("MIEUX")) return Reclame();
        reclamation_.clear();
        if (Vu("RéglageChrono")) return RegleChrono();
        if (Vu("Dictionnaire")) return Clic(Pile(0.3) ? "Dictionnaire.KVR3Suivant" : "Dictionnaire.Quit", Hasard(0.2, 2));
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
        if (Actif("JEU.Consonne") && Pile(0.8))
            return Clic(Pile(0.5) ? "JEU.Consonne" : "JEU.Voyelle", Pile(0.9) ? Hasard(0.1, 2) : Hasard(3, 6));
        if (Actif(Case(1)) && Pile(0.75)) return Epelle();
        if (Actif("JEU.Début") && Pile(0.6)) return Clic("JEU.Début", Hasard(0.2, 3));
        Fantaisie();
    }

    // A letter still on the board most of the time, else a blank tile, which takes the last letter back.
    void Epelle() {
        std::vector<int> pleines, vides;
        for (int i = 1; i <= 9; ++i) (Texte(Case(i)) == " " ? vides : pleines).push_back(i);
        const bool reprise = !vides.empty() && (pleines.empty() || Pile(0.2));
        Clic(Case(UnDe(reprise ? vides : pleines)), Hasard(0.2, 2));
    }

    void Fantaisie() {
        static const char* const clics[] = {
            "JEU.TABLEAUX", "JEU.VERSION",  "JEU.Chrono",        "JEU.Horloge", "JEU.InfoDico",     "JEU.TERMINE",
            "JEU.REGLES",   "JEU.DBPush1",  "JEU.DBPush2",       "JEU.Début",   "JEU.ConnexionSite", "JEU.Consonne",
            "JEU.Voyelle"};
        const double delai = Hasard(0.1, 3);
        switch (Entier(0, 6)) {
            case 0: return Clic(UnDe(clics), delai);
            case 1: return Clic("JEU.Niv(" + std::to_string(Entier(0, 3)) + ")", delai);
            case 2: return Clic(Case(Entier(1, 9)), delai);
            case 3: return Ecrit(delai);
            case 4: return Survole(delai);
            case 5: return Ferme(delai);
            default: return Survole(Hasard(1, 8));
        }
    }

    void Ecrit(double delai) {
        std::string texte;
        for (int n = Entier(0, 8); n > 0; --n) texte += static_cast<char>((Pile(0.8) ? 'A' : 'a') + Entier(0, 25));
        prochain_ = Now() + delai;
        screen().Type("JEU.BLOC", texte, prochain_);
        Note("types \"" + texte + "\" in the notepad");
    }

    void Survole(double delai) {
        const std::string cibles[] = {"JEU.Consonne", "JEU.Voyelle", "JEU.LETTRES", Case(Entier(1, 9))};
        prochain_ = Now() + delai;
        screen().MouseMove(UnDe(cibles), prochain_);
    }

    // Closing the window or asking for help, both by the keyboard and the title bar.
    void Ferme(double delai) {
        prochain_ = Now() + delai;
        if (Pile(0.5)) screen().Close("JEU", prochain_);
        else screen().Press("JEU", rt::Key::F1, prochain_);
        Note("closes the window or presses F1");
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
    std::vector<std::size_t> refus_;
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
