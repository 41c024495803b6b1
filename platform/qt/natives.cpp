// Controls drawn by Qt's own widgets: command buttons, text boxes, horizontal scroll bars.
#include "platform/qt/natives.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionSlider>

#include "platform/qt/look.h"

namespace rt::qt {

namespace {

// The runtime's text has CR LF line breaks and counts its caret in UTF-8 bytes.
void QueueEdit(InputQueue& queue, ControlId id, QString text, int caret) {
    InputEvent e;
    e.type = InputEvent::Type::TextEdit;
    e.control = id;
    e.value = static_cast<int>(text.left(caret).replace("\n", "\r\n").toStdString().size());
    e.text = text.replace("\n", "\r\n").toStdString();
    queue.Push(std::move(e));
}

// The runtime gives the focus: Qt never moves it on its own, by a click or by Tab.
void RuntimeFocus(QWidget& w) {
    w.setFocusPolicy(Qt::NoFocus);
    w.setMouseTracking(true);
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

// The platform's focus mark: a rectangle of every other pixel in the text's colour.
void DrawFocusMark(QWidget& w, const QRect& inside) {
    QPainter painter(&w);
    QPen dots(w.palette().color(QPalette::ButtonText), 0);
    dots.setDashPattern({1, 1});
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(inside.adjusted(0, 0, -1, -1));
}

}  // namespace

// The runtime clicks a button from the mouse's press and release and from the keys: Qt's own click is unused.
ButtonControl::ButtonControl(QWidget& parent) : QPushButton(&parent) { RuntimeFocus(*this); }

void ButtonControl::Apply(const Props& now, const Props* before) {
    ApplyCommon(*this, now, before, Rect(now), true);
    if (Changed(now, before, &Props::caption)) setText(ToText(now.caption));
}

void ButtonControl::Mark(bool on) {
    marked_ = on;
    update();
}

// Inside the button's border, as the platform draws it.
void ButtonControl::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (marked_) DrawFocusMark(*this, rect().adjusted(3, 3, -3, -3));
}

LineBoxControl::LineBoxControl(QWidget& parent, InputQueue& queue, ControlId id) : QLineEdit(&parent) {
    RuntimeFocus(*this);
    connect(this, &QLineEdit::textEdited,
            [this, &queue, id](const QString& text) { QueueEdit(queue, id, text, cursorPosition()); });
}

void LineBoxControl::Apply(const Props& now, const Props* before) {
    ApplyCommon(*this, now, before, Rect(now), true);
    ApplyColours(*this, now, before);
    const QString text = ToText(now.caption);
    if (text != this->text()) setText(text);
    if (Changed(now, before, &Props::selStart)) setCursorPosition(CaretIndex(now));
}

MemoControl::MemoControl(QWidget& parent, InputQueue& queue, ControlId id) : QPlainTextEdit(&parent) {
    RuntimeFocus(*this);
    connect(this, &QPlainTextEdit::textChanged, [this, &queue, id] {
        if (!applying_) QueueEdit(queue, id, toPlainText(), textCursor().position());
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
    RuntimeFocus(*this);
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

void ScrollControl::Mark(bool on) {
    marked_ = on;
    update();
}

// The platform blinks the focused scroll bar's thumb; here the thumb carries the buttons' mark, steadily.
void ScrollControl::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!marked_) return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    DrawFocusMark(*this, thumb.adjusted(2, 2, -2, -2));
}

}  // namespace rt::qt
