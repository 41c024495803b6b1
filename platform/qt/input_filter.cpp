// Qt's mouse, keys and window activations for the runtime: F1 anywhere, a key held down acting once, the rest
// handed to the window they reach.
#include "platform/qt/input_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QWidget>

#include "platform/qt/form_window.h"
#include "platform/qt/menus.h"

namespace rt::qt {

namespace {

FormId FormOf(const QObject* o) { return o ? o->property(FormProperty).toULongLong() : 0; }

// Qt's boxes press their buttons on every Return, Enter, Space or Escape: a repeat would answer a box that a key
// held down opened.
bool AnswersABox(const QWidget* widget, const QKeyEvent& key) {
    if (!widget || !qobject_cast<const QMessageBox*>(widget->window())) return false;
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape: return true;
        default: return false;
    }
}

}  // namespace

// Seen again as it goes from a widget to its parents: the same release, or the same press, tells the same.
bool KeyRepeats::Repeat(const QKeyEvent& e) {
    if (e.type() == QEvent::KeyRelease) {
        released_ = e.key();
        releasedAt_ = e.timestamp();
        return false;
    }
    return e.isAutoRepeat() || (e.key() == released_ && releasedAt_ != 0 && e.timestamp() == releasedAt_);
}

FormWindow* InputFilter::WindowOf(const QWidget& widget) const {
    const FormId form = FormOf(widget.window());
    return form ? windows_(form) : nullptr;
}

// True when the event is swallowed: the runtime has it, and no widget may act on it too.
bool InputFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate) {
        if (const FormId form = watched->isWidgetType() ? FormOf(watched) : 0) activated_(form);
        return false;
    }
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseMove;
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (!mouse && !key) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (key) return KeyFilter(widget, *static_cast<QKeyEvent*>(event));
    FormWindow* window = widget ? WindowOf(*widget) : nullptr;
    return window && !window->Pointer(*widget, *static_cast<QMouseEvent*>(event));
}

// A key's repeats press no button and answer no box: the runtime tells for its windows, Qt's boxes drop them.
bool InputFilter::KeyFilter(QWidget* widget, const QKeyEvent& key) {
    const bool repeat = repeats_.Repeat(key);
    if (key.type() == QEvent::KeyPress && key.key() == Qt::Key_F1) return HelpKey(key);
    FormWindow* window = widget ? WindowOf(*widget) : nullptr;
    if (window) return !window->Key(*widget, key, repeat);
    return repeat && AnswersABox(widget, key);
}

// F1 belongs to the runtime: it names the active form, and the open menu when there is one.
bool InputFilter::HelpKey(const QKeyEvent&) {
    InputEvent e;
    e.type = InputEvent::Type::Key;
    e.key = rt::Key::F1;
    if (QWidget* popup = QApplication::activePopupWidget(); FormOf(popup) != 0) {
        e.form = FormOf(popup);
        e.control = popup->property(MenuProperty).toULongLong();
    } else {
        e.form = FormOf(QApplication::activeWindow());
    }
    if (e.form == 0) return false;
    queue_.Push(std::move(e));
    return true;
}

}  // namespace rt::qt
