// Benchmark: reading the eight shipped word lists into memory, as the loading screen does at each start.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "dictionaries/listes.h"
#include "services/init.h"

namespace {

// Budget: well under 20 ms for the eight lists.
void LectureDesHuitListes(benchmark::State& state) {
    const auto avant = std::filesystem::current_path();
    std::filesystem::current_path(PAROLIX_DATA);
    for (auto _ : state) {
        InitDico();
        for (int L = 2; L <= 9; ++L) ChargeDico(L);
        benchmark::DoNotOptimize(INIT.TotalMots);
    }
    state.counters["mots"] = INIT.TotalMots;
    std::filesystem::current_path(avant);
}
BENCHMARK(LectureDesHuitListes)->Unit(benchmark::kMillisecond);

}  // namespace
