// Controls we paint ourselves: labels, data controls' captions, picture boxes, images, frames, shapes and lines.
#include "platform/qt/painted.h"

#include <QPainter>
#include <algorithm>

#include "platform/qt/look.h"

namespace rt::qt {

// Painted controls only draw: the mouse goes through them to the window, whose position the runtime judges.
PaintedControl::PaintedControl(Kind kind, QWidget& parent) : QWidget(&parent) {
    p_.kind = kind;
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRect PaintedControl::Place() const {
    if (p_.kind != Kind::Line) return Rect(p_);
    const int margin = std::max(1, p_.borderWidth);
    const int x1 = Px(p_.x1), y1 = Px(p_.y1), x2 = Px(p_.x2), y2 = Px(p_.y2);
    return QRect(QPoint(std::min(x1, x2) - margin, std::min(y1, y2) - margin),
                 QPoint(std::max(x1, x2) + margin, std::max(y1, y2) + margin));
}

void PaintedControl::Apply(const Props& now, const Props* before) {
    p_ = now;
    text_ = ToText(now.caption);
    ApplyCommon(*this, now, before, Place(), false);
    update();
}

void PaintedControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    switch (p_.kind) {
        case Kind::Label:
        case Kind::Data: PaintLabel(painter); break;
        case Kind::PictureBox:
        case Kind::Image: PaintPicture(painter); break;
        case Kind::Frame: PaintFrame(painter); break;
        case Kind::Shape: PaintShape(painter); break;
        case Kind::Line: PaintLine(painter); break;
        default: break;
    }
}

namespace {

// A label writes from its top; a data control's caption stands in the middle of its bar.
int Flags(const Props& p) {
    int flags = p.kind == Kind::Data ? Qt::AlignVCenter : Qt::AlignTop;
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
    if (DrawsGreyed(p_)) {
        // The platform's disabled text: a light copy one pixel down and right, grey over it.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(rect().translated(1, 1), Flags(p_), text_);
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
    } else {
        painter.setPen(ToColor(p_.foreColor));
    }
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

}  // namespace rt::qt
