// Qt's mouse and keys as the runtime's input: positions in a window, and the keys whose meaning the runtime owns.
#pragma once

#include <QObject>
#include <functional>

#include "platform/qt/input_queue.h"

class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace rt::qt {

class FormWindow;

// Installed on the application: sees every event before any widget does.
class InputFilter : public QObject {
public:
    using WindowLookup = std::function<FormWindow*(FormId)>;
    // Told each time the window system activates a form's window.
    using Activation = std::function<void(FormId)>;
    InputFilter(InputQueue& queue, WindowLookup windows, Activation activated)
        : queue_(queue), windows_(std::move(windows)), activated_(std::move(activated)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormWindow* WindowOf(const QWidget& widget) const;
    bool HelpKey(const QKeyEvent& key);

    InputQueue& queue_;
    WindowLookup windows_;
    Activation activated_;
};

}  // namespace rt::qt
