// The program's entry: Qt, the Qt backend, the runtime, then the game's start-up until it ends.
#include <QApplication>
#include <memory>

#include "app/demarrage.h"
#include "platform/qt/qt_backend.h"
#include "platform/runtime/runtime.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("PAROLIX");
    // The game decides when it ends, through its own quit question, not when its last window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    rt::Runtime runtime(std::make_unique<rt::qt::QtBackend>());
    runtime.programFolder = QCoreApplication::applicationDirPath().toStdString();
    try {
        Main();
    } catch (const rt::ProgramEnd&) {
        // End() unwinds to here: nothing of any caller runs afterwards.
    }
    return 0;
}
