// One idle DoEvents on the Qt backend next to one plain QCoreApplication::processEvents, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <memory>

#include "platform/qt/qt_backend.h"
#include "platform/runtime/form.h"
#include "platform/runtime/runtime.h"

namespace {

class Vide : public rt::Form {
public:
    Vide() : Form("Vide") {
        Design().clientWidth = 4500;
        Design().clientHeight = 3000;
        Texte.Design().caption = "rien à faire";
    }
    rt::Label Texte{*this, "Texte"};
};

rt::FormRef<Vide> VIDE;

// The game's setting while it searches: Qt up, one window shown, nothing queued, nothing due.
struct Scene {
    Scene() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QApplication>(argc, argv);
        runtime = std::make_unique<rt::Runtime>(std::make_unique<rt::qt::QtBackend>());
        VIDE->Show();
        rt::DoEvents();
    }
    int argc = 1;
    char name[16] = "bench_doevents";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    std::unique_ptr<rt::Runtime> runtime;
};

double ProcessEventsNs(int calls) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) QCoreApplication::processEvents();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
}

void BM_ProcessEvents(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) QCoreApplication::processEvents();
}
BENCHMARK(BM_ProcessEvents);

// Reports processEvents' cost measured in the same scene, and how many times cheaper the yield is.
void BM_DoEvents(benchmark::State& state) {
    Scene scene;
    const double plainNs = ProcessEventsNs(20000);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) rt::DoEvents();
    const double yieldNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(state.iterations());
    state.counters["processEvents_ns"] = plainNs;
    state.counters["DoEvents_ns"] = yieldNs;
    state.counters["ratio"] = plainNs / yieldNs;
}
BENCHMARK(BM_DoEvents);

}  // namespace
