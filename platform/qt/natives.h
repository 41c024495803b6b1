// Controls drawn by Qt's own widgets: command buttons, text boxes, horizontal scroll bars.
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "platform/qt/surface.h"

namespace rt::qt {

class ButtonControl : public QPushButton, public ControlSurface {
public:
    explicit ButtonControl(QWidget& parent);
    QWidget& Widget() override { return *this; }
    void Apply(const Props& now, const Props* before) override;
    QString Text() const override { return text(); }
    void Mark(bool on) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool marked_ = false;
};

// Every user edit goes to the runtime as the whole new text; our own updates must not echo back.
class LineBoxControl : public QLineEdit, public ControlSurface {
public:
    LineBoxControl(QWidget& parent, InputQueue& queue, ControlId id);
    QWidget& Widget() override { return *this; }
    void Apply(const Props& now, const Props* before) override;
    QString Text() const override { return text(); }
};

class MemoControl : public QPlainTextEdit, public ControlSurface {
public:
    MemoControl(QWidget& parent, InputQueue& queue, ControlId id);
    QWidget& Widget() override { return *this; }
    void Apply(const Props& now, const Props* before) override;
    QString Text() const override { return toPlainText(); }

private:
    bool applying_ = false;
};

class ScrollControl : public QScrollBar, public ControlSurface {
public:
    ScrollControl(QWidget& parent, InputQueue& queue, ControlId id);
    QWidget& Widget() override { return *this; }
    void Apply(const Props& now, const Props* before) override;
    QString Text() const override { return QString::number(value()); }
    void Mark(bool on) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool applying_ = false;
    bool marked_ = false;
};

}  // namespace rt::qt
