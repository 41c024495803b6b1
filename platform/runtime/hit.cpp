// The pointer's rule: windowed controls over graphic ones, design order within a layer, the last on top.
#include "platform/runtime/hit.h"

#include <algorithm>

#include "platform/runtime/control.h"
#include "platform/runtime/form.h"

namespace rt {

namespace {

struct Box {
    Twips left, top, right, bottom;
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    bool Empty() const { return right <= left || bottom <= top; }
};

Box OwnBox(const Control& c, Point origin) {
    const Props& p = c.Model();
    return {origin.x + p.left, origin.y + p.top, origin.x + p.left + p.width, origin.y + p.top + p.height};
}

bool TakesPointer(const Control& c) {
    const Kind k = c.Model().kind;
    return c.Model().visible && k != Kind::Shape && k != Kind::Line && k != Kind::Menu;
}

// The topmost child of the container under the point; origin is the container's place in the window.
Control* TopChildAt(const Form& form, const Control* container, Point origin, Point at) {
    Control* top = nullptr;
    for (Control* c : form.Controls()) {
        if (c->Container() != container || !TakesPointer(*c) || !OwnBox(*c, origin).Contains(at)) continue;
        if (!top || Windowed(c->Model().kind) || !Windowed(top->Model().kind)) top = c;
    }
    return top;
}

Point Origin(const Control* container) {
    Point o;
    for (const Control* c = container; c; c = c->Container()) {
        o.x += c->Model().left;
        o.y += c->Model().top;
    }
    return o;
}

}  // namespace

bool Windowed(Kind kind) {
    switch (kind) {
        case Kind::TextBox:
        case Kind::CommandButton:
        case Kind::PictureBox:
        case Kind::Frame:
        case Kind::HScrollBar:
        case Kind::Data: return true;
        default: return false;
    }
}

bool TakesFocus(Kind kind) { return kind == Kind::TextBox || kind == Kind::CommandButton || kind == Kind::HScrollBar; }

bool ShowsFocusMark(Kind kind) { return kind == Kind::CommandButton || kind == Kind::HScrollBar; }

bool Focusable(const Control& c) { return c.Model().tabStop && TakesFocus(c.Model().kind); }

Control* ControlAt(const Form& form, Point at) {
    Control* container = nullptr;
    for (;;) {
        Control* top = TopChildAt(form, container, Origin(container), at);
        if (!top || !top->Model().enabled) return container;
        const Kind k = top->Model().kind;
        if (k != Kind::PictureBox && k != Kind::Frame) return top;
        container = top;
    }
}

std::optional<Point> VisibleCentre(const Control& c) {
    Box shown = OwnBox(c, Origin(c.Container()));
    for (const Control* k = c.Container(); k; k = k->Container()) {
        const Box outer = OwnBox(*k, Origin(k->Container()));
        shown = {std::max(shown.left, outer.left), std::max(shown.top, outer.top), std::min(shown.right, outer.right),
                 std::min(shown.bottom, outer.bottom)};
    }
    const FormProps& f = c.Owner().Model();
    shown = {std::max(shown.left, Twips{0}), std::max(shown.top, Twips{0}), std::min(shown.right, f.clientWidth),
             std::min(shown.bottom, f.clientHeight)};
    if (shown.Empty()) return std::nullopt;
    return Point{(shown.left + shown.right) / 2, (shown.top + shown.bottom) / 2};
}

}  // namespace rt
