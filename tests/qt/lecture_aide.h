// For the help viewer's tests: Qt's events served until the help reader has answered.
#pragma once

#include <QTest>

#include "platform/qt/help_viewer.h"

// True once the viewer has its answer. The reader's own time limit always ends a reading; the bound only
// keeps a broken viewer from holding the run.
inline bool FinDeLecture(rt::qt::HelpViewer& aide) {
    return QTest::qWaitFor([&aide] { return !aide.Reading(); }, 20000);
}
