// Control setters: each marks the control for the next presentation; value changes raise Change inside the setter.
#include "platform/runtime/control.h"

#include <algorithm>

#include "platform/runtime/form.h"
#include "platform/runtime/runtime.h"

namespace rt {

Control::Control(Form& owner, Kind kind, std::string name, Control* container, int index)
    : owner_(owner), name_(std::move(name)), container_(container), index_(index) {
    p_.kind = kind;
    p_.font = owner.Model().font;
    id_ = Runtime::Current().Register(*this);
    owner_.AddControl(*this);
}

Control::~Control() {
    owner_.RemoveControl(*this);
    if (Runtime::Exists()) Runtime::Current().Unregister(*this);
}

std::string Control::Path() const {
    std::string path = owner_.Name() + "." + name_;
    if (index_ != NoIndex) path += "(" + std::to_string(index_) + ")";
    return path;
}

template <class T>
void Control::Set(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Touch();
}

void Control::Touch() {
    dirty_ = true;
    owner_.MarkDirty();
}

void Control::SetCaption(const std::string& caption) {
    if (p_.caption == caption) return;
    p_.caption = caption;
    if (p_.autoSize) FitToText();
    Touch();
    if (Change) Change();
}

// Autosize: a wrapping label keeps its width and takes the text's height; others take both.
void Control::FitToText() {
    Size s = Runtime::Current().Screen().MeasureText(p_.font, p_.caption, p_.wordWrap ? p_.width : 0);
    if (!p_.wordWrap) p_.width = s.width;
    p_.height = s.height;
}

void Control::SetLeft(Twips v) { Set(p_.left, v); }
void Control::SetTop(Twips v) { Set(p_.top, v); }
void Control::SetWidth(Twips v) {
    Set(p_.width, v);
    if (p_.autoSize && p_.wordWrap) FitToText();
}
void Control::SetHeight(Twips v) { Set(p_.height, v); }
void Control::SetForeColor(Colour c) { Set(p_.foreColor, c); }
void Control::SetBackColor(Colour c) { Set(p_.backColor, c); }
void Control::SetFillColor(Colour c) { Set(p_.fillColor, c); }
void Control::SetFontSize(float points) {
    Set(p_.font.size, points);
    if (p_.autoSize) FitToText();
}
void Control::SetEnabled(bool on) {
    Set(p_.enabled, on);
    if (!on) HandFocusOn();
}
void Control::SetVisible(bool on) {
    Set(p_.visible, on);
    if (!on) HandFocusOn();
}

// A control that can no longer hold the focus hands it to the next tab stop, as the platform does.
void Control::HandFocusOn() {
    if (owner_.Focused() != this) return;
    if (Control* next = owner_.NextTabStop(this)) next->SetFocus();
    else owner_.SetFocused(nullptr);
}
void Control::SetPicture(const std::string& name) { Set(p_.picture, name); }
void Control::SetPointer(MousePointer pointer) { Set(p_.pointer, pointer); }
void Control::SetChecked(bool on) { Set(p_.checked, on); }
void Control::SetSelStart(int pos) { Set(p_.selStart, pos); }

void Control::SetLine(Twips x1, Twips y1, Twips x2, Twips y2) {
    SetX1(x1);
    SetY1(y1);
    SetX2(x2);
    SetY2(y2);
}
void Control::SetX1(Twips v) { Set(p_.x1, v); }
void Control::SetY1(Twips v) { Set(p_.y1, v); }
void Control::SetX2(Twips v) { Set(p_.x2, v); }
void Control::SetY2(Twips v) { Set(p_.y2, v); }

void Control::SetValue(int v) {
    v = std::clamp(v, p_.min, p_.max);
    if (p_.value == v) return;
    p_.value = v;
    Touch();
    if (Change) Change();
}

void Control::Refresh() { Runtime::Current().Refresh(*this); }

// The focus goes to the control as it is now: a control just enabled is presented first, or it could not take it.
void Control::SetFocus() {
    owner_.SetFocused(this);
    if (!owner_.Visible()) return;
    Runtime::Current().Present(*this);
    Runtime::Current().Screen().SetFocus(*this);
    Runtime::Current().ShowActive();
}

bool Control::Live() const {
    for (const Control* c = this; c; c = c->container_)
        if (!c->p_.enabled || !c->p_.visible) return false;
    return owner_.Visible();
}

}  // namespace rt
