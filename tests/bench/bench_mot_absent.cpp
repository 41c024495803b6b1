// The game's lookup MotAbsent on the shipped word database, next to a full scan of the same table.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "dictionaries/mot_absent.h"
#include "platform/headless/headless_backend.h"
#include "platform/runtime/runtime.h"

namespace fs = std::filesystem;

namespace {

// No French word: nine Z.
constexpr const char* MotInconnu = "ZZZZZZZZZ";

// A copy of the shipped kvr.mdb in a temporary working folder, and a runtime for the window that reads it.
class Banc {
public:
    Banc() {
        std::string modele = (fs::temp_directory_path() / "parolix_bench_XXXXXX").string();
        if (!mkdtemp(modele.data())) throw std::runtime_error("no temporary folder");
        dossier_ = modele;
        fs::copy_file(PAROLIX_BASE_LIVREE, dossier_ / "kvr.mdb");
        precedent_ = fs::current_path();
        fs::current_path(dossier_);
        runtime_ = std::make_unique<rt::Runtime>(std::make_unique<rt::headless::HeadlessBackend>());
        motPresent_ = MotDuMilieu();
    }
    ~Banc() {
        runtime_.reset();
        fs::current_path(precedent_);
        fs::remove_all(dossier_);
    }

    // From the middle of the table, so a scan has half the table to read before it.
    const std::string& MotPresent() const { return motPresent_; }

private:
    static std::string MotDuMilieu() {
        sqlite3* base = nullptr;
        sqlite3_open_v2("kvr.mdb", &base, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* milieu = nullptr;
        sqlite3_prepare_v2(base, "SELECT MOT FROM DICO2 LIMIT 1 OFFSET (SELECT COUNT(*) / 2 FROM DICO2)", -1, &milieu,
                           nullptr);
        std::string mot;
        if (sqlite3_step(milieu) == SQLITE_ROW) mot = reinterpret_cast<const char*>(sqlite3_column_text(milieu, 0));
        sqlite3_finalize(milieu);
        sqlite3_close(base);
        return mot;
    }

    fs::path dossier_;
    fs::path precedent_;
    std::unique_ptr<rt::Runtime> runtime_;
    std::string motPresent_;
};

Banc& LeBanc() {
    static Banc banc;
    return banc;
}

void Recherche(benchmark::State& etat, const std::string& mot, Verdict attendu) {
    if (MotAbsent(mot).verdict != attendu) etat.SkipWithError("résultat inattendu");  // also opens the window's base
    for (auto _ : etat) benchmark::DoNotOptimize(MotAbsent(mot));
}

void BM_MotAbsent_Present(benchmark::State& etat) { Recherche(etat, LeBanc().MotPresent(), Verdict::Present); }

void BM_MotAbsent_Absent(benchmark::State& etat) { Recherche(etat, MotInconnu, Verdict::Absent); }

// What a lookup would cost reading every row.
void BM_ParcoursComplet(benchmark::State& etat) {
    LeBanc();
    sqlite3* base = nullptr;
    sqlite3_open_v2("kvr.mdb", &base, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* tout = nullptr;
    sqlite3_prepare_v2(base, "SELECT MOT FROM DICO2", -1, &tout, nullptr);
    for (auto _ : etat) {
        bool trouve = false;
        while (sqlite3_step(tout) == SQLITE_ROW)
            trouve |= sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(tout, 0)), MotInconnu) == 0;
        sqlite3_reset(tout);
        benchmark::DoNotOptimize(trouve);
    }
    sqlite3_finalize(tout);
    sqlite3_close(base);
}

// Medians: the lookups must stay under 50 µs and at least 100 times under the scan.
BENCHMARK(BM_MotAbsent_Present)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_MotAbsent_Absent)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_ParcoursComplet)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
