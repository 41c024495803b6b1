// The Expert search over eight full word lists, one yield per candidate, on both backends, next to the bare scan.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <random>
#include <string>

#include "game/jeu.h"
#include "game/recherche.h"
#include "platform/headless/headless_backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/runtime/runtime.h"
#include "services/init.h"

namespace {

constexpr const char* Lettres = "ARBOUSTES";

// Full lists of random words, each ending in Z, which the draw lacks: every candidate is tested, none is kept.
void RemplitListes() {
    INIT = EtatInit{};
    INIT.DureeChrono = 30;
    INIT.Tirage = Lettres;
    std::mt19937 hasard(2024);
    std::uniform_int_distribution<int> lettre('A', 'Z');
    for (int L = 2; L <= 9; ++L) {
        INIT.NbMots(L) = TableDico::Capacite;
        for (int j = 1; j <= TableDico::Capacite; ++j) {
            auto& entree = INIT.Dico(L, j);
            entree.fill(' ');
            for (int i = 0; i < L - 1; ++i) entree[i] = static_cast<char>(lettre(hasard));
            entree[L - 1] = 'Z';
        }
    }
}

// The game window shown on the given backend, as during a round.
class Scene {
public:
    explicit Scene(std::unique_ptr<rt::Backend> backend) : runtime_(std::move(backend)) {
        RemplitListes();
        JEU->Show();
        rt::DoEvents();
    }

private:
    rt::Runtime runtime_;
};

void Recherche(benchmark::State& state) {
    for (auto _ : state) {
        INIT.Secondes = 0;
        JEU->ChercheMot();
    }
    state.counters["candidats"] = 8.0 * TableDico::Capacite;
}

// The same scan with the letter test alone: what the yields add is the difference.
void BM_ScanSansPause(benchmark::State& state) {
    RemplitListes();
    for (auto _ : state) {
        int trouves = 0;
        for (int L = 2; L <= 9; ++L)
            for (int j = 1; j <= INIT.NbMots(L); ++j)
                trouves += PeutSeFormer(std::string(INIT.Dico(L, j).data(), static_cast<std::size_t>(L)), INIT.Tirage);
        benchmark::DoNotOptimize(trouves);
    }
}
BENCHMARK(BM_ScanSansPause)->Unit(benchmark::kMillisecond);

void BM_ChercheMotHeadless(benchmark::State& state) {
    Scene scene(std::make_unique<rt::headless::HeadlessBackend>());
    Recherche(state);
}
BENCHMARK(BM_ChercheMotHeadless)->Unit(benchmark::kMillisecond);

// The real backend, on the offscreen platform unless another is asked for: the target is under 100 ms.
void BM_ChercheMotQt(benchmark::State& state) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char nom[] = "bench_recherche";
    char* argv[] = {nom, nullptr};
    QApplication application(argc, argv);
    Scene scene(std::make_unique<rt::qt::QtBackend>());
    Recherche(state);
}
BENCHMARK(BM_ChercheMotQt)->Unit(benchmark::kMillisecond);

}  // namespace
