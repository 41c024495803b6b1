// What every control's widget shares: its place, font, pointer and visibility, and the factory by kind.
#include "platform/qt/surface.h"

#include <QWidget>

#include "platform/qt/look.h"
#include "platform/qt/natives.h"
#include "platform/qt/painted.h"

namespace rt::qt {

// Edges rounded on their own, as the runtime rounds a pixel's centre: both agree on which pixel is in.
QRect Rect(const Props& p) {
    return QRect(QPoint(Px(p.left), Px(p.top)), QPoint(Px(p.left + p.width) - 1, Px(p.top + p.height) - 1));
}

void ApplyCommon(QWidget& w, const Props& now, const Props* before, const QRect& place, bool nativeEnabled) {
    if (w.geometry() != place) w.setGeometry(place);
    if (Changed(now, before, &Props::font)) w.setFont(ToFont(now.font));
    if (Changed(now, before, &Props::pointer)) {
        if (auto shape = ToCursor(now.pointer)) w.setCursor(*shape);
        else w.unsetCursor();
    }
    if (nativeEnabled && Changed(now, before, &Props::enabled)) w.setEnabled(now.enabled);
    if (Changed(now, before, &Props::visible)) w.setVisible(now.visible);
}

std::unique_ptr<ControlSurface> MakeSurface(const Props& design, QWidget& parent, InputQueue& queue, ControlId id) {
    switch (design.kind) {
        case Kind::CommandButton: return std::make_unique<ButtonControl>(parent);
        case Kind::TextBox:
            if (!design.multiLine) return std::make_unique<LineBoxControl>(parent, queue, id);
            return std::make_unique<MemoControl>(parent, queue, id);
        case Kind::HScrollBar: return std::make_unique<ScrollControl>(parent, queue, id);
        default: return std::make_unique<PaintedControl>(design.kind, parent);
    }
}

}  // namespace rt::qt
