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

// Tells the keyboard's repeats of a key held down. X sends each repeat as a release and a press of one moment; Qt
// marks the pair auto-repeated only when it finds the press already waiting behind the release, which it often
// does not as the keyboard goes to a window just shown, so the moment tells them apart too.
class KeyRepeats {
public:
    // Every key event, in the order the application gets them: true for a press that repeats a key held down.
    bool Repeat(const QKeyEvent& e);

private:
    int released_ = 0;        // the key released last
    quint64 releasedAt_ = 0;  // when, by the window system's clock; events made by hand carry 0, no moment
};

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
    bool KeyFilter(QWidget* widget, const QKeyEvent& key);
    bool HelpKey(const QKeyEvent& key);

    InputQueue& queue_;
    KeyRepeats repeats_;
    WindowLookup windows_;
    Activation activated_;
};

}  // namespace rt::qt
