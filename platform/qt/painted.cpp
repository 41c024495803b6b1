// Controls we paint ourselves: labels, picture boxes, images, frames, shapes and lines.
#include "platform/qt/painted.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "platform/qt/look.h"

namespace rt::qt {

PaintedControl::PaintedControl(Kind kind, QWidget& parent, InputQueue& queue, ControlId id)
    : QWidget(&parent), queue_(queue), id_(id) {
    p_.kind = kind;
    // A line only draws over its container; the mouse goes to what lies beneath.
    if (kind == Kind::Line) setAttribute(Qt::WA_TransparentForMouseEvents);
    else setMouseTracking(true);
}

QRect PaintedControl::Place() const {
    if (p_.kind != Kind::Line) return Rect(p_);
    const int margin = std::max(1, p_.borderWidth);
    const int x1 = Px(p_.x1), y1 = Px(p_.y1), x2 = Px(p_.x2), y2 = Px(p_.y2);
    return QRect(QPoint(std::min(x1, x2) - margin, std::min(y1, y2) - margin),
                 QPoint(std::max(x1, x2) + margin, std::max(y1, y2) + margin));
}

// Disabled painted controls keep their colours: the game draws with disabled labels.
void PaintedControl::Apply(const Props& now, const Props* before) {
    // A disabled label or image lets the mouse through to its container, which may want the moves.
    const bool windowless = now.kind == Kind::Label || now.kind == Kind::Image;
    if (windowless) setAttribute(Qt::WA_TransparentForMouseEvents, !now.enabled);
    p_ = now;
    text_ = ToText(now.caption);
    ApplyCommon(*this, now, before, Place(), false);
    update();
}

void PaintedControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    switch (p_.kind) {
        case Kind::Label: PaintLabel(painter); break;
        case Kind::PictureBox:
        case Kind::Image: PaintPicture(painter); break;
        case Kind::Frame: PaintFrame(painter); break;
        case Kind::Shape: PaintShape(painter); break;
        case Kind::Line: PaintLine(painter); break;
        default: break;
    }
}

namespace {

int Flags(const Props& p) {
    int flags = Qt::AlignTop;
    if (p.alignment == Alignment::Center) flags |= Qt::AlignHCenter;
    else if (p.alignment == Alignment::Right) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    // An autosized single-line label is as wide as its text: wrapping it would only lose a line to rounding.
    if (!p.autoSize || p.wordWrap) flags |= Qt::TextWordWrap;
    return flags;
}

void PaintBorder(QPainter& painter, const QRect& r, const Props& p) {
    if (p.border != Border::FixedSingle) return;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(r.adjusted(0, 0, -1, -1));
}

}  // namespace

void PaintedControl::PaintLabel(QPainter& painter) const {
    if (!p_.transparent) painter.fillRect(rect(), ToColor(p_.backColor));
    painter.setFont(font());
    painter.setPen(ToColor(p_.foreColor));
    painter.drawText(rect(), Flags(p_), text_);
    PaintBorder(painter, rect(), p_);
}

void PaintedControl::PaintPicture(QPainter& painter) const {
    if (p_.kind == Kind::PictureBox) painter.fillRect(rect(), ToColor(p_.backColor));
    if (const QPixmap* picture = Picture(p_.picture)) painter.drawPixmap(0, 0, *picture);
    PaintBorder(painter, rect(), p_);
}

void PaintedControl::PaintFrame(QPainter& painter) const {
    painter.fillRect(rect(), ToColor(p_.backColor));
    const int half = painter.fontMetrics().height() / 2;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, half, -1, -1));
    if (text_.isEmpty()) return;
    painter.setFont(font());
    QRect caption = painter.fontMetrics().boundingRect(text_).translated(8, 0);
    caption.moveTop(0);
    caption.adjust(-2, 0, 2, 0);
    painter.fillRect(caption, ToColor(p_.backColor));
    painter.setPen(ToColor(p_.foreColor));
    painter.drawText(caption, Qt::AlignCenter, text_);
}

void PaintedControl::PaintShape(QPainter& painter) const {
    if (!p_.transparent) painter.fillRect(rect(), ToColor(p_.backColor));
    if (p_.filled) painter.fillRect(rect(), ToColor(p_.fillColor));
    if (p_.borderWidth <= 0) return;
    const int w = p_.borderWidth;
    QPen pen(ToColor(p_.borderColor), w);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The outline lies inside the shape's rectangle, as the designs measure it.
    painter.drawRect(QRectF(rect()).adjusted(w / 2.0, w / 2.0, -w / 2.0, -w / 2.0));
}

void PaintedControl::PaintLine(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ToColor(p_.borderColor), std::max(1, p_.borderWidth), Qt::SolidLine, Qt::RoundCap));
    const QPoint origin = Place().topLeft();
    painter.drawLine(QPoint(Px(p_.x1), Px(p_.y1)) - origin, QPoint(Px(p_.x2), Px(p_.y2)) - origin);
}

void PaintedControl::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

// A click is a press and a release over the same control, as buttons behave.
void PaintedControl::mouseReleaseEvent(QMouseEvent* event) {
    if (std::exchange(pressed_, false) && event->button() == Qt::LeftButton && rect().contains(event->pos()))
        queue_.PushControl(InputEvent::Type::Click, id_);
}

void PaintedControl::mouseMoveEvent(QMouseEvent*) {
    if (moves_.Due()) queue_.PushControl(InputEvent::Type::MouseMove, id_);
}

}  // namespace rt::qt
