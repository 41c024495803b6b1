// Controls we paint ourselves: labels, picture boxes, images, frames, shapes and lines.
#pragma once

#include <QWidget>

#include "platform/qt/surface.h"

namespace rt::qt {

class PaintedControl : public QWidget, public ControlSurface {
public:
    PaintedControl(Kind kind, QWidget& parent, InputQueue& queue, ControlId id);
    QWidget& Widget() override { return *this; }
    void Apply(const Props& now, const Props* before) override;
    QString Text() const override { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect Place() const;
    void PaintLabel(QPainter& painter) const;
    void PaintPicture(QPainter& painter) const;
    void PaintFrame(QPainter& painter) const;
    void PaintShape(QPainter& painter) const;
    void PaintLine(QPainter& painter) const;

    Props p_;
    QString text_;
    InputQueue& queue_;
    ControlId id_;
    MoveThrottle moves_;
    bool pressed_ = false;
};

}  // namespace rt::qt
