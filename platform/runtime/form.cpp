// Forms: outer size from the client area and the frame, showing, hiding, unloading.
#include "platform/runtime/form.h"

#include <algorithm>
#include <iterator>

#include "platform/runtime/hit.h"
#include "platform/runtime/runtime.h"

namespace rt {

namespace {

// The outer rectangle is the one the screen shows, so the backend says what it puts around the client area.
Twips FrameWidth(const Form& f) {
    const Margins m = Runtime::Current().Screen().WindowFrame(f);
    return m.left + m.right;
}

Twips FrameHeight(const Form& f) {
    const Margins m = Runtime::Current().Screen().WindowFrame(f);
    return m.top + m.bottom;
}

}  // namespace

bool HasCloseBox(const FormProps& p) { return p.controlBox && p.border != FormBorder::None; }

Form::Form(std::string name, Font font) : name_(std::move(name)) {
    p_.font = std::move(font);
    id_ = Runtime::Current().Register(*this);
}

Form::~Form() {
    if (Runtime::Exists()) Runtime::Current().Unregister(*this);
}

void Form::RemoveControl(Control& c) {
    std::erase(controls_, &c);
    if (focused_ == &c) focused_ = nullptr;
}

Control* Form::NextTabStop(const Control* from, bool forward) const {
    std::vector<Control*> chain;
    std::copy_if(controls_.begin(), controls_.end(), std::back_inserter(chain),
                 [](Control* c) { return Focusable(*c); });
    std::stable_sort(chain.begin(), chain.end(),
                     [](Control* a, Control* b) { return a->Model().tabIndex < b->Model().tabIndex; });
    if (!forward) std::reverse(chain.begin(), chain.end());
    const auto start = std::find(chain.begin(), chain.end(), from);
    const std::size_t first = start == chain.end() ? 0 : static_cast<std::size_t>(start - chain.begin()) + 1;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        Control* c = chain[(first + i) % chain.size()];
        if (c->Live()) return c;
    }
    return nullptr;
}

bool Form::HasMenu() const {
    return std::any_of(controls_.begin(), controls_.end(),
                       [](const Control* c) { return c->Model().kind == Kind::Menu; });
}

Twips Form::Width() const { return p_.clientWidth + FrameWidth(*this); }
Twips Form::Height() const { return p_.clientHeight + FrameHeight(*this); }

void Form::SetCaption(const std::string& caption) {
    if (p_.caption == caption) return;
    p_.caption = caption;
    Runtime::Current().Present(*this);
}

void Form::SetLeft(Twips v) {
    p_.left = v;
    propsDirty_ = true;
}
void Form::SetTop(Twips v) {
    p_.top = v;
    propsDirty_ = true;
}
void Form::SetWidth(Twips v) {
    p_.clientWidth = v - FrameWidth(*this);
    propsDirty_ = true;
}
void Form::SetHeight(Twips v) {
    p_.clientHeight = v - FrameHeight(*this);
    propsDirty_ = true;
}
void Form::SetPointer(MousePointer pointer) {
    p_.pointer = pointer;
    propsDirty_ = true;
}

void Form::Show() {
    if (!visible_) Runtime::Current().Shown(*this, false);
}

void Form::ShowModal() {
    Runtime::Current().Shown(*this, true);
    Runtime::Current().RunModal(*this);
}

void Form::Hide() {
    if (visible_) Runtime::Current().Hidden(*this);
}

void Form::Refresh() { Runtime::Current().Refresh(*this); }

bool Unload(Form& form) {
    bool cancel = false;
    {
        HandlerScope scope(form);
        form.Form_Unload(cancel);
    }
    if (cancel) return false;
    Runtime::Current().Unloading(form);
    return true;
}

void LoadForm(Form& form) { Runtime::Current().Loaded(form); }

std::vector<FormSlot*>& FormSlot::All() {
    static std::vector<FormSlot*> slots;
    return slots;
}

FormSlot::FormSlot() { All().push_back(this); }

FormSlot::~FormSlot() { std::erase(All(), this); }

}  // namespace rt
