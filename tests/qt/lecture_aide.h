// For the help viewer's tests: Qt's events served until the help reader has answered.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/qt/help_viewer.h"

// True once the viewer has its answer. The reader's own time limit always brings an event; the bound
// only keeps a broken viewer from holding the run.
inline bool FinDeLecture(rt::qt::HelpViewer& aide) {
    QElapsedTimer attente;
    attente.start();
    while (aide.Reading() && attente.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return !aide.Reading();
}
