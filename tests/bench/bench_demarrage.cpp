// Start-up on the Qt offscreen backend: the whole start-up to the game window, and the loading screen's curtain.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "app/chargement.h"
#include "app/demarrage.h"
#include "game/jeu.h"
#include "platform/qt/qt_backend.h"
#include "platform/runtime/form.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/timer.h"
#include "services/init.h"

namespace fs = std::filesystem;

namespace {

// Ends the run at the first turn of the loop once the game window is on screen.
class Guetteur : public rt::Form {
public:
    Guetteur() : rt::Form("Guetteur") {
        Tic.Tick = [] {
            if (JEU.Loaded() && JEU->Visible()) rt::End();
        };
    }
    rt::Timer Tic{*this, "Tic", 1, true};
};

rt::FormRef<Guetteur> GUETTEUR;

// The working folder of a player, with the shipped data.
struct Dossier {
    Dossier() {
        folder = fs::temp_directory_path() / "parolix-bench-demarrage";
        fs::create_directories(folder);
        for (const auto& f : fs::directory_iterator(fs::path(PAROLIX_SOURCE_DIR) / "resources/data"))
            fs::copy(f.path(), folder / f.path().filename(), fs::copy_options::overwrite_existing);
        fs::copy(fs::path(PAROLIX_BINARY_DIR) / "kvr.mdb", folder / "kvr.mdb", fs::copy_options::overwrite_existing);
        fs::current_path(folder);
    }
    fs::path folder;
};

void Application() { static Dossier dossier; }

// From Main() to the game window shown, word lists read and curtain lowered included.
void BM_DemarrageJusquAuJeu(benchmark::State& state) {
    Application();
    for (auto _ : state) {
        INIT = EtatInit{};
        rt::Runtime runtime(std::make_unique<rt::qt::QtBackend>());
        runtime.programFolder = PAROLIX_BINARY_DIR;
        GUETTEUR.Get();
        try {
            Main();
        } catch (const rt::ProgramEnd&) {
        }
    }
}
BENCHMARK(BM_DemarrageJusquAuJeu)->Unit(benchmark::kMillisecond)->Iterations(5);

// The curtain alone: 323 repaints of the loading window.
void BM_Rideau(benchmark::State& state) {
    Application();
    INIT = EtatInit{};
    rt::Runtime runtime(std::make_unique<rt::qt::QtBackend>());
    Chargement->Show();
    for (auto _ : state) {
        Chargement->RIDEAU.SetVisible(true);
        Chargement->DescendRideau();
    }
}
BENCHMARK(BM_Rideau)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// Qt must outlive every benchmark and go before the program's statics do.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
