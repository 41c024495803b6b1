// A form window's mouse and keys: what Qt reports goes to the runtime, which alone decides what it reaches.
#include <cmath>

#include "platform/qt/form_window.h"
#include "platform/qt/look.h"
#include "platform/runtime/hit.h"

namespace rt::qt {

namespace {

// The runtime measures in twips: a pixel is taken at its centre, so the two agree on every control's edges.
Point ToPoint(const QPointF& px) { return {ToTwips(std::floor(px.x()) + 0.5), ToTwips(std::floor(px.y()) + 0.5)}; }

std::optional<InputEvent::Type> PointerType(const QMouseEvent& e) {
    switch (e.type()) {
        case QEvent::MouseMove: return InputEvent::Type::MouseMove;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (e.button() == Qt::LeftButton) return InputEvent::Type::MouseDown;
            break;
        case QEvent::MouseButtonRelease:
            if (e.button() == Qt::LeftButton) return InputEvent::Type::MouseUp;
            break;
        default: break;
    }
    return std::nullopt;
}

std::optional<rt::Key> RuntimeKey(int key, Kind kind) {
    switch (key) {
        case Qt::Key_Tab: return rt::Key::Tab;
        case Qt::Key_Backtab: return rt::Key::BackTab;
        default: break;
    }
    if (kind == Kind::CommandButton && (key == Qt::Key_Return || key == Qt::Key_Enter)) return rt::Key::Enter;
    if (kind == Kind::CommandButton && key == Qt::Key_Space) return rt::Key::Space;
    if (kind != Kind::HScrollBar) return std::nullopt;
    switch (key) {
        case Qt::Key_Left: return rt::Key::Left;
        case Qt::Key_Right: return rt::Key::Right;
        case Qt::Key_Up: return rt::Key::Up;
        case Qt::Key_Down: return rt::Key::Down;
        default: return std::nullopt;
    }
}

}  // namespace

ControlId FormWindow::NativeOf(const QWidget* w) const {
    for (; w && w != window_.get(); w = w->parentWidget()) {
        auto it = natives_.find(w);
        if (it != natives_.end()) return it->second;
    }
    return 0;
}

Kind FormWindow::KindOf(ControlId id) const {
    auto it = entries_.find(id);
    return it != entries_.end() && it->second.shown ? it->second.shown->kind : Kind::Label;
}

void FormWindow::QueuePointer(InputEvent::Type type, Point p, const Control* reached) {
    if (type == InputEvent::Type::MouseMove) {
        // Moves come by the hundred: the game needs each control the pointer enters, and a pulse while it stays.
        const ControlId id = reached ? reached->Id() : 0;
        if (hovered_ == id && !moves_.Due()) return;
        hovered_ = id;
    }
    InputEvent e;
    e.type = type;
    e.form = form_.Id();
    e.x = p.x;
    e.y = p.y;
    queue_.Push(std::move(e));
}

bool FormWindow::Pointer(QWidget& receiver, const QMouseEvent& e) {
    QWidget& client = window_->Client();
    if (&receiver != &client && !client.isAncestorOf(&receiver)) return true;  // the menu bar is Qt's own
    const Point at = ToPoint(receiver.mapTo(&client, e.position()));
    const Control* reached = ControlAt(form_, at);
    if (const auto type = PointerType(e)) QueuePointer(*type, at, reached);
    const ControlId native = NativeOf(&receiver);
    if (grabbed_ != 0) {
        const bool mine = native == grabbed_;
        if (e.type() == QEvent::MouseButtonRelease && e.buttons() == Qt::NoButton) grabbed_ = 0;
        return mine;
    }
    const bool mine = native != 0 && reached && reached->Id() == native;
    if (mine && (e.type() == QEvent::MouseButtonPress || e.type() == QEvent::MouseButtonDblClick)) grabbed_ = native;
    return mine;
}

bool FormWindow::Key(QWidget& receiver, const QKeyEvent& e, bool repeat) {
    // The menus are Qt's own, their popups too.
    if (receiver.window() != window_.get() || &receiver == &window_->Bar() || window_->Bar().isAncestorOf(&receiver))
        return true;
    const ControlId native = NativeOf(&receiver);
    const auto key = RuntimeKey(e.key(), native ? KindOf(native) : Kind::Label);
    if (!key) return true;
    if (e.type() == QEvent::KeyPress) {
        InputEvent k;
        k.type = InputEvent::Type::Key;
        k.form = form_.Id();
        k.key = *key;
        k.repeat = repeat;
        queue_.Push(std::move(k));
    }
    return false;
}

}  // namespace rt::qt
