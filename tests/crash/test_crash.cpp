// Killed in the middle of its appends, the game leaves whole words in its word-list file and its database.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "dictionaries/fichier_liste.h"
#include "tests/crash/mots.h"

namespace {

namespace fs = std::filesystem;

// A line as the driver writes it: the word, CR, LF.
constexpr std::size_t LongueurLigne = crash::LongueurMot + 2;

// Kills per test; a hundred take a few seconds.
constexpr int NombreDeKills = 100;

// Each run numbers its words from here, so no two runs write the same word.
long PremierMot(int run) { return 10'000'000L * (run + 1); }

std::string LitFichier(const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

std::string SansBlancsFinaux(std::string texte) {
    texte.erase(texte.find_last_not_of(' ') + 1);
    return texte;
}

class DriverTue : public ::testing::Test {
protected:
    void SetUp() override {
        dossier_ = fs::temp_directory_path() / ("parolix-crash-" + std::to_string(getpid()));
        fs::create_directories(dossier_);
        const unsigned graine = std::random_device{}();
        hasard_.seed(graine);
        RecordProperty("graine", std::to_string(graine));
    }
    void TearDown() override { fs::remove_all(dossier_); }

    // Runs the driver on the file, lets it append for 0 to 20 ms after it says it has started, then kills it.
    void LanceEtTue(const char* sorte, const fs::path& fichier, long premier) {
        const std::string numero = std::to_string(premier);
        int tube[2];
        ASSERT_EQ(pipe(tube), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(tube[1], STDOUT_FILENO);
            execl(PAROLIX_CRASH_DRIVER, PAROLIX_CRASH_DRIVER, sorte, fichier.c_str(), numero.c_str(), nullptr);
            _exit(127);
        }
        close(tube[1]);
        char octet = 0;
        const bool pret = read(tube[0], &octet, 1) == 1;
        close(tube[0]);
        if (pret) std::this_thread::sleep_for(std::chrono::microseconds(delai_(hasard_)));
        kill(pid, SIGKILL);
        int etat = 0;
        waitpid(pid, &etat, 0);
        ASSERT_TRUE(pret) << "the driver never started; wait status " << etat;
        ASSERT_TRUE(WIFSIGNALED(etat)) << "the driver ended by itself before the kill; wait status " << etat;
    }

    fs::path dossier_;
    std::mt19937 hasard_;
    std::uniform_int_distribution<int> delai_{0, 20'000};
};

// ---- The word-list file ------------------------------------------------------------------------

// What one killed run appended to the list: its whole lines, and what a cut write left of one more.
struct Ajout {
    long entiers = 0;
    std::string coupe;
};

// The bytes a run appended must be a prefix of what it meant to write: a line end closing a line an
// earlier cut left open, then its words in order, each with CR LF.
::testing::AssertionResult LitAjout(std::string_view octets, long premier, bool ligneOuverte, Ajout& ajout) {
    std::string voulu = ligneOuverte ? "\r\n" : "";
    for (long n = premier; voulu.size() < octets.size(); ++n) voulu += crash::MotNumero(n) + "\r\n";
    if (!voulu.starts_with(octets))
        return ::testing::AssertionFailure() << "appended bytes are not the run's words in order: " << octets;
    const std::size_t fermeture = ligneOuverte ? std::min<std::size_t>(2, octets.size()) : 0;
    const std::string_view lignes = octets.substr(fermeture);
    ajout.entiers = static_cast<long>(lignes.size() / LongueurLigne);
    ajout.coupe = lignes.substr(lignes.size() - lignes.size() % LongueurLigne);
    return ::testing::AssertionSuccess();
}

bool LigneOuverte(const std::string& contenu) {
    return !contenu.empty() && contenu.back() != '\n' && contenu.back() != '\r';
}

// Each run may end in a cut line; every earlier byte stays, and the reader sees exactly the lines written.
TEST_F(DriverTue, KilledAppendsKeepEveryEarlierLineAndTheReaderSeesWholeWords) {
    const fs::path liste = dossier_ / "dico9.TXT";
    std::ofstream(liste, std::ios::binary) << "ABRICOTER\r\nzebu\r\n";
    std::vector<std::string> lignes{"ABRICOTER", "ZEBU"};
    long entiers = 0, coupes = 0;
    for (int run = 0; run < NombreDeKills; ++run) {
        const std::string avant = LitFichier(liste);
        ASSERT_NO_FATAL_FAILURE(LanceEtTue("liste", liste, PremierMot(run)));
        const std::string apres = LitFichier(liste);
        ASSERT_TRUE(apres.starts_with(avant)) << "run " << run << " changed earlier bytes";
        Ajout ajout;
        ASSERT_TRUE(LitAjout(std::string_view(apres).substr(avant.size()), PremierMot(run), LigneOuverte(avant), ajout))
            << "run " << run;
        for (long n = 0; n < ajout.entiers; ++n) lignes.push_back(crash::MotNumero(PremierMot(run) + n));
        const std::string lettres = ajout.coupe.substr(0, ajout.coupe.find('\r'));
        if (!lettres.empty()) lignes.push_back(lettres);
        entiers += ajout.entiers;
        coupes += !ajout.coupe.empty();
    }
    // Runs append thousands of lines: the game's cap on a list is not what is checked here.
    const dico::ListeLue lue = dico::LitListe(liste, lignes.size() + 1);
    std::vector<std::string> vues;
    std::transform(lue.entrees.begin(), lue.entrees.end(), std::back_inserter(vues), SansBlancsFinaux);
    EXPECT_EQ(vues, lignes);
    std::cout << "word list: " << NombreDeKills << " kills, " << entiers << " whole lines, " << coupes
              << " cut lines\n";
}

// ---- The database ------------------------------------------------------------------------------

struct FermeBase {
    void operator()(sqlite3* base) const { sqlite3_close_v2(base); }
};
using Base = std::unique_ptr<sqlite3, FermeBase>;

void Execute(sqlite3* base, const char* sql) {
    ASSERT_EQ(sqlite3_exec(base, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// A small word database built like the shipped one: the table, its index on the word, a few words.
void CreeBase(const fs::path& chemin) {
    sqlite3* brute = nullptr;
    sqlite3_open(chemin.c_str(), &brute);
    const Base base(brute);
    Execute(base.get(),
            "CREATE TABLE DICO2 (MOT TEXT); CREATE INDEX DICO2_MOT ON DICO2 (MOT COLLATE NOCASE);"
            "INSERT INTO DICO2 (MOT) VALUES ('ABRI'), ('MAISON'), ('ZEBU');");
}

// Opened for writing, as the game's next start would: SQLite first rolls back a transaction the kill cut.
// The integrity check's verdict, then every MOT in table order (NULL shows as "<NULL>").
std::vector<std::string> LitBase(const fs::path& chemin, std::string& integrite) {
    sqlite3* brute = nullptr;
    sqlite3_open_v2(chemin.c_str(), &brute, SQLITE_OPEN_READWRITE, nullptr);
    const Base base(brute);
    std::vector<std::string> lignes;
    auto range = [](void* cible, int, char** valeurs, char**) {
        static_cast<std::vector<std::string>*>(cible)->push_back(valeurs[0] ? valeurs[0] : "<NULL>");
        return 0;
    };
    std::vector<std::string> verdict;
    sqlite3_exec(base.get(), "PRAGMA integrity_check", range, &verdict, nullptr);
    integrite = verdict.empty() ? sqlite3_errmsg(base.get()) : verdict.front();
    sqlite3_exec(base.get(), "SELECT MOT FROM DICO2 ORDER BY rowid", range, &lignes, nullptr);
    return lignes;
}

// Each run's words are in the table whole and in order, or not at all; the file always passes its check.
TEST_F(DriverTue, KilledAddsLeaveASoundDatabaseWithEachWordWholeOrAbsent) {
    const fs::path base = dossier_ / "kvr.mdb";
    ASSERT_NO_FATAL_FAILURE(CreeBase(base));
    std::vector<std::string> attendus{"ABRI", "MAISON", "ZEBU"};
    long ajoutes = 0, journaux = 0;
    for (int run = 0; run < NombreDeKills; ++run) {
        ASSERT_NO_FATAL_FAILURE(LanceEtTue("base", base, PremierMot(run)));
        journaux += fs::exists(dossier_ / "kvr.mdb-journal");
        std::string integrite;
        const std::vector<std::string> mots = LitBase(base, integrite);
        ASSERT_EQ(integrite, "ok") << "run " << run;
        ASSERT_GE(mots.size(), attendus.size()) << "run " << run << " lost words";
        ASSERT_TRUE(std::equal(attendus.begin(), attendus.end(), mots.begin())) << "run " << run;
        for (std::size_t i = attendus.size(); i < mots.size(); ++i)
            ASSERT_EQ(mots[i], crash::MotNumero(PremierMot(run) + static_cast<long>(i - attendus.size())))
                << "run " << run << ", record " << i;
        ajoutes += static_cast<long>(mots.size() - attendus.size());
        attendus = mots;
    }
    std::cout << "database: " << NombreDeKills << " kills, " << ajoutes << " words added, " << journaux
              << " kills in the middle of a transaction\n";
}

}  // namespace
