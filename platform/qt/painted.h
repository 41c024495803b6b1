// Controls we paint ourselves: labels, data controls' captions, picture boxes, images, frames, shapes and lines.
#pragma once

#include <QWidget>

#include "platform/qt/surface.h"

namespace rt::qt {

class PaintedControl : public QWidget, public ControlSurface {
public:
    PaintedControl(Kind kind, QWidget& parent);
    QWidget& Widget() override { return *this; }
    void Apply(const Props& now, const Props* before) override;
    QString Text() const override { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect Place() const;
    void PaintLabel(QPainter& painter) const;
    void PaintPicture(QPainter& painter) const;
    void PaintFrame(QPainter& painter) const;
    void PaintShape(QPainter& painter) const;
    void PaintLine(QPainter& painter) const;

    Props p_;
    QString text_;
};

}  // namespace rt::qt
