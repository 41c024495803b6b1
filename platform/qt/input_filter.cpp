// Qt's mouse, keys and window activations for the runtime: F1 anywhere, the rest handed to the window they reach.
#include "platform/qt/input_filter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/qt/form_window.h"
#include "platform/qt/menus.h"

namespace rt::qt {

namespace {

FormId FormOf(const QObject* o) { return o ? o->property(FormProperty).toULongLong() : 0; }

}  // namespace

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
    if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1)
        return HelpKey(*static_cast<QKeyEvent*>(event));
    auto* widget = qobject_cast<QWidget*>(watched);
    FormWindow* window = widget ? WindowOf(*widget) : nullptr;
    if (!window) return false;
    if (mouse) return !window->Pointer(*widget, *static_cast<QMouseEvent*>(event));
    return !window->Key(*widget, *static_cast<QKeyEvent*>(event));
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
