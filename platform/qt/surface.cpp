// What every control's widget shares: its place, font, pointer and visibility, and the factory by kind.
#include "platform/qt/surface.h"

#include <QWidget>

#include "platform/qt/look.h"
#include "platform/qt/natives.h"
#include "platform/qt/painted.h"

namespace rt::qt {

QRect Rect(const Props& p) { return QRect(Px(p.left), Px(p.top), Px(p.width), Px(p.height)); }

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
        case Kind::CommandButton: return std::make_unique<ButtonControl>(parent, queue, id);
        case Kind::TextBox:
            if (!design.multiLine) return std::make_unique<LineBoxControl>(parent, queue, id);
            return std::make_unique<MemoControl>(parent, queue, id);
        case Kind::HScrollBar: return std::make_unique<ScrollControl>(parent, queue, id);
        default: return std::make_unique<PaintedControl>(design.kind, parent, queue, id);
    }
}

}  // namespace rt::qt
