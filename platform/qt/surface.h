// A control's widget as the window sees it: made for a kind, updated from the control's properties.
#pragma once

#include <QRect>
#include <QString>
#include <memory>

#include "platform/qt/input_queue.h"
#include "platform/runtime/control.h"

class QWidget;

namespace rt::qt {

class ControlSurface {
public:
    virtual ~ControlSurface() = default;
    virtual QWidget& Widget() = 0;
    // before is what was shown last, null the first time: only what changed is touched.
    virtual void Apply(const Props& now, const Props* before) = 0;
    // The text the control shows now.
    virtual QString Text() const = 0;
    // Shows or takes off the focus mark; only buttons and scroll bars draw one.
    virtual void Mark(bool) {}
};

// Menus are not widgets and are made by the window's menu bar, not here.
std::unique_ptr<ControlSurface> MakeSurface(const Props& design, QWidget& parent, InputQueue& queue, ControlId id);

// True when the field differs or nothing was shown yet.
template <class T>
bool Changed(const Props& now, const Props* before, T Props::*field) {
    return !before || before->*field != now.*field;
}

QRect Rect(const Props& p);
// Place, font, pointer and visibility, common to every kind; enabled only for native widgets.
void ApplyCommon(QWidget& w, const Props& now, const Props* before, const QRect& place, bool nativeEnabled);

}  // namespace rt::qt
