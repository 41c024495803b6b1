// Controls drawn by Qt's own widgets: command buttons, text boxes, horizontal scroll bars.
#include "platform/qt/natives.h"

#include <QSignalBlocker>

#include "platform/qt/look.h"

namespace rt::qt {

namespace {

void QueueEdit(InputQueue& queue, ControlId id, const QString& text) {
    InputEvent e;
    e.type = InputEvent::Type::TextEdit;
    e.control = id;
    e.text = text.toStdString();
    queue.Push(std::move(e));
}

// The runtime counts the caret in UTF-8 bytes of its CR LF text.
int CaretIndex(const Props& p) {
    const auto bytes = static_cast<std::size_t>(std::max(0, p.selStart));
    return static_cast<int>(ToText(p.caption.substr(0, std::min(bytes, p.caption.size()))).size());
}

void ApplyColours(QWidget& w, const Props& now, const Props* before) {
    if (!Changed(now, before, &Props::backColor) && !Changed(now, before, &Props::foreColor)) return;
    QPalette palette = w.palette();
    palette.setColor(QPalette::Base, ToColor(now.backColor));
    palette.setColor(QPalette::Active, QPalette::Text, ToColor(now.foreColor));
    palette.setColor(QPalette::Inactive, QPalette::Text, ToColor(now.foreColor));
    w.setPalette(palette);
}

}  // namespace

ButtonControl::ButtonControl(QWidget& parent, InputQueue& queue, ControlId id) : QPushButton(&parent) {
    // Enter and Space both end in one clicked signal, so a key press is never served twice.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, [&queue, id] { queue.PushControl(InputEvent::Type::Click, id); });
}

void ButtonControl::Apply(const Props& now, const Props* before) {
    ApplyCommon(*this, now, before, Rect(now), true);
    if (Changed(now, before, &Props::caption)) setText(ToText(now.caption));
}

LineBoxControl::LineBoxControl(QWidget& parent, InputQueue& queue, ControlId id) : QLineEdit(&parent) {
    connect(this, &QLineEdit::textEdited, [&queue, id](const QString& text) { QueueEdit(queue, id, text); });
}

void LineBoxControl::Apply(const Props& now, const Props* before) {
    ApplyCommon(*this, now, before, Rect(now), true);
    ApplyColours(*this, now, before);
    const QString text = ToText(now.caption);
    if (text != this->text()) setText(text);
    if (Changed(now, before, &Props::selStart) || cursorPosition() != CaretIndex(now)) setCursorPosition(CaretIndex(now));
}

MemoControl::MemoControl(QWidget& parent, InputQueue& queue, ControlId id) : QPlainTextEdit(&parent) {
    connect(this, &QPlainTextEdit::textChanged, [this, &queue, id] {
        if (!applying_) QueueEdit(queue, id, toPlainText().replace("\n", "\r\n"));
    });
}

void MemoControl::Apply(const Props& now, const Props* before) {
    ApplyCommon(*this, now, before, Rect(now), true);
    ApplyColours(*this, now, before);
    applying_ = true;
    const QString text = ToText(now.caption);
    if (text != toPlainText()) setPlainText(text);
    if (Changed(now, before, &Props::selStart)) {
        QTextCursor caret = textCursor();
        caret.setPosition(std::min(CaretIndex(now), static_cast<int>(toPlainText().size())));
        setTextCursor(caret);
    }
    applying_ = false;
}

ScrollControl::ScrollControl(QWidget& parent, InputQueue& queue, ControlId id) : QScrollBar(Qt::Horizontal, &parent) {
    connect(this, &QScrollBar::valueChanged, [this, &queue, id](int value) {
        if (!applying_) queue.PushControl(InputEvent::Type::Scroll, id, value);
    });
}

void ScrollControl::Apply(const Props& now, const Props* before) {
    ApplyCommon(*this, now, before, Rect(now), true);
    applying_ = true;
    setRange(now.min, now.max);
    setSingleStep(now.smallChange);
    setPageStep(now.largeChange);
    setValue(now.value);
    applying_ = false;
}

}  // namespace rt::qt
