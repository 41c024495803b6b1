// Word-database lookup against a full scan of the same table, on ~150,000 random words; a lookup on a locked file.
#include "dictionaries/curseur_mots.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int NombreMots = 150000;
// Nine letters never drawn by the generator below (it stops at Y), so surely absent.
constexpr const char* MotAbsent = "ZZZZZZZZZ";

std::string MotAuHasard(std::mt19937& hasard) {
    std::uniform_int_distribution<int> longueur(2, 9);
    std::uniform_int_distribution<int> lettre('A', 'Y');
    std::string mot(longueur(hasard), ' ');
    for (char& c : mot) c = static_cast<char>(lettre(hasard));
    return mot;
}

// A temporary "kvr.mdb" shaped like the shipped one, built once for the whole run.
class BaseDeMesure {
public:
    BaseDeMesure() {
        std::string modele = (fs::temp_directory_path() / "kvr_bench_XXXXXX").string();
        if (!mkdtemp(modele.data())) throw std::runtime_error("no temporary folder");
        dossier_ = modele;
        sqlite3* base = nullptr;
        sqlite3_open(Chemin().c_str(), &base);
        sqlite3_exec(base, "CREATE TABLE DICO2 (MOT TEXT); BEGIN", nullptr, nullptr, nullptr);
        Remplit(base);
        sqlite3_exec(base, "COMMIT; CREATE INDEX MOT_NOCASE ON DICO2 (MOT COLLATE NOCASE)", nullptr, nullptr, nullptr);
        sqlite3_close(base);
    }
    ~BaseDeMesure() { fs::remove_all(dossier_); }

    fs::path Chemin() const { return dossier_ / "kvr.mdb"; }
    // A word from the middle of the table, so a scan has half the table to read before it.
    const std::string& MotPresent() const { return motPresent_; }

private:
    void Remplit(sqlite3* base) {
        std::mt19937 hasard(42);
        sqlite3_stmt* insere = nullptr;
        sqlite3_prepare_v2(base, "INSERT INTO DICO2 (MOT) VALUES (?1)", -1, &insere, nullptr);
        for (int i = 0; i < NombreMots; ++i) {
            const std::string mot = MotAuHasard(hasard);
            if (i == NombreMots / 2) motPresent_ = mot;
            sqlite3_bind_text(insere, 1, mot.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insere);
            sqlite3_reset(insere);
        }
        sqlite3_finalize(insere);
    }

    fs::path dossier_;
    std::string motPresent_;
};

const BaseDeMesure& Base() {
    static const BaseDeMesure base;
    return base;
}

void Recherche(benchmark::State& etat, const std::string& mot, dico::Issue attendue) {
    dico::CurseurMots curseur;
    if (curseur.Ouvre(Base().Chemin()).issue != dico::Issue::Fait) etat.SkipWithError("ouverture");
    for (auto _ : etat) {
        const auto rendu = curseur.TrouvePremier(mot);
        if (rendu.issue != attendue) etat.SkipWithError("résultat inattendu");
        benchmark::DoNotOptimize(rendu);
    }
}

void BM_TrouvePremier_Present(benchmark::State& etat) { Recherche(etat, Base().MotPresent(), dico::Issue::Trouve); }

void BM_TrouvePremier_Absent(benchmark::State& etat) { Recherche(etat, MotAbsent, dico::Issue::Absent); }

// What a lookup would cost without the index: every row read and compared.
void BM_ParcoursComplet(benchmark::State& etat) {
    sqlite3* base = nullptr;
    sqlite3_open_v2(Base().Chemin().c_str(), &base, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* tout = nullptr;
    sqlite3_prepare_v2(base, "SELECT MOT FROM DICO2", -1, &tout, nullptr);
    for (auto _ : etat) {
        bool trouve = false;
        while (sqlite3_step(tout) == SQLITE_ROW)
            trouve |= sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(tout, 0)), MotAbsent) == 0;
        sqlite3_reset(tout);
        benchmark::DoNotOptimize(trouve);
    }
    sqlite3_finalize(tout);
    sqlite3_close(base);
}

// Another connection holding the file: what one lookup costs the frozen game before it gives up as busy.
void BM_TrouvePremier_BaseOccupee(benchmark::State& etat) {
    dico::CurseurMots curseur;
    if (curseur.Ouvre(Base().Chemin()).issue != dico::Issue::Fait) etat.SkipWithError("ouverture");
    sqlite3* verrou = nullptr;
    sqlite3_open(Base().Chemin().c_str(), &verrou);
    sqlite3_exec(verrou, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    for (auto _ : etat)
        if (curseur.TrouvePremier(Base().MotPresent()).issue != dico::Issue::Occupee) etat.SkipWithError("pas occupée");
    sqlite3_close(verrou);
}

// Median of several runs; the lookups must stay under 50 µs and 100 times under the scan.
BENCHMARK(BM_TrouvePremier_Present)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_TrouvePremier_Absent)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_ParcoursComplet)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
// Real time, each lookup sleeping: a few are enough; the wait must stay within one second.
BENCHMARK(BM_TrouvePremier_BaseOccupee)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
