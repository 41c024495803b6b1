// The event loop: yields, modal loops, message boxes, timers, input dispatch and form lifecycle.
#include "platform/runtime/runtime.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/runtime/control.h"
#include "platform/runtime/form.h"
#include "platform/runtime/hit.h"
#include "platform/runtime/timer.h"

namespace rt {

namespace {
Runtime* current = nullptr;
}

Runtime::Runtime(std::unique_ptr<Backend> backend) : backend_(std::move(backend)) {
    assert(current == nullptr);
    current = this;
}

// Forms go without their unload handlers, as at the end of a program.
Runtime::~Runtime() {
    for (FormSlot* slot : FormSlot::All()) {
        if (auto form = slot->Release()) {
            form->SetUnloadedFlag();
            graveyard_.push_back(std::move(form));
        }
    }
    for (auto& form : graveyard_) backend_->DestroyWindow(*form);
    graveyard_.clear();
    current = nullptr;
}

Runtime& Runtime::Current() {
    assert(current != nullptr);
    return *current;
}

bool Runtime::Exists() { return current != nullptr; }

ControlId Runtime::Register(Control& c) {
    ControlId id = nextId_++;
    controls_.emplace(id, &c);
    return id;
}
void Runtime::Unregister(Control& c) { controls_.erase(c.Id()); }

std::uint64_t Runtime::Register(Timer& t) {
    timers_.push_back(&t);
    return nextId_++;
}
void Runtime::Unregister(Timer& t) { std::erase(timers_, &t); }

FormId Runtime::Register(Form& f) {
    forms_.push_back(&f);
    return nextId_++;
}
void Runtime::Unregister(Form& f) {
    std::erase(forms_, &f);
    std::erase(zorder_, &f);
}

Form* Runtime::FindForm(FormId id) {
    auto it = std::find_if(forms_.begin(), forms_.end(), [id](Form* f) { return f->Id() == id; });
    return it == forms_.end() ? nullptr : *it;
}

Control* Runtime::FindControl(ControlId id) {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

Form* Runtime::FindForm(const std::string& name) {
    auto it = std::find_if(forms_.begin(), forms_.end(), [&](Form* f) { return f->Name() == name && !f->Unloaded(); });
    return it == forms_.end() ? nullptr : *it;
}

Control* Runtime::FindControl(const std::string& path) {
    for (auto& [id, c] : controls_)
        if (!c->Owner().Unloaded() && c->Path() == path) return c;
    return nullptr;
}

// ---- Lifecycle -------------------------------------------------------------

void Runtime::Loaded(Form& form) {
    for (Control* c : form.Controls()) c->FitDesign();
    backend_->CreateWindow(form);
    HandlerScope scope(form);
    form.Form_Load();
}

// The window is mapped once its activation has run, so it appears where that puts it, over its owner.
void Runtime::Shown(Form& form, bool modal) {
    form.SetVisibleFlag(true);
    Present(form);
    for (Control* c : form.Controls()) Present(*c);
    std::erase(zorder_, &form);
    const Form* owner = TopShown();
    unmapped_.push_back({form.Id(), modal, owner ? owner->Id() : 0});
    zorder_.push_back(&form);
    if (modal) modal_.push_back({form.Id(), 0});
    pendingActivate_ = form.Id();
    // Each showing opens on the first tab stop, whatever had the focus when the window was last seen.
    if (Control* first = form.NextTabStop(nullptr)) first->SetFocus();
    ShowActive();
}

void Runtime::Hidden(Form& form) {
    form.SetVisibleFlag(false);
    backend_->HideWindow(form);
    std::erase(zorder_, &form);
    std::erase_if(modal_, [&](const ModalEntry& m) { return m.form == form.Id(); });
    if (active_ == form.Id()) active_ = 0;
    ActivateTop();
    ShowActive();
}

Form* Runtime::TopShown() const { return zorder_.empty() ? nullptr : zorder_.back(); }

// The keyboard stays with the topmost modal window or box; the focus shows in the window that has it.
void Runtime::ShowActive() {
    const ModalEntry top = modal_.empty() ? ModalEntry{} : modal_.back();
    if (top.form != kept_.form || top.box != kept_.box) {
        kept_ = top;
        backend_->KeepActive(FindForm(top.form), top.box);
    }
    Control* mark = MarkedControl();
    if (const ControlId id = mark ? mark->Id() : 0; id != marked_) {
        marked_ = id;
        backend_->MarkFocus(mark);
    }
}

Control* Runtime::MarkedControl() {
    Form* f = modal_.empty() ? TopShown() : FindForm(modal_.back().form);
    Control* c = f ? f->Focused() : nullptr;
    return c && c->Live() && ShowsFocusMark(c->Model().kind) ? c : nullptr;
}

void Runtime::MapShown() {
    for (const Unmapped& u : std::exchange(unmapped_, {})) {
        Form* f = FindForm(u.form);
        if (!f || !f->Visible() || f->Unloaded()) continue;
        Present(*f);
        backend_->ShowWindow(*f, u.modal, FindForm(u.owner));
    }
}

void Runtime::ActivateTop() { pendingActivate_ = zorder_.empty() ? 0 : zorder_.back()->Id(); }

void Runtime::Unloading(Form& form) {
    if (form.Visible()) Hidden(form);
    backend_->DestroyWindow(form);
    form.SetUnloadedFlag();
    if (FormSlot* slot = form.Slot()) {
        if (auto owned = slot->Release()) graveyard_.push_back(std::move(owned));
    }
}

// Unloaded forms are destroyed once none of their handlers is on the stack.
void Runtime::Sweep() {
    if (graveyard_.empty()) return;
    std::erase_if(graveyard_, [](const std::unique_ptr<Form>& f) { return f->HandlerDepth() == 0; });
}

// ---- Presentation ----------------------------------------------------------

void Runtime::Present(Control& c) {
    Form& f = c.Owner();
    if (!f.Visible() || f.Unloaded()) return;
    backend_->PresentControl(c);
    c.MarkPresented();
}

void Runtime::Present(Form& f) {
    if (f.Unloaded()) return;
    backend_->PresentForm(f);
    f.MarkPropsPresented();
}

void Runtime::Refresh(Control& c) {
    MapShown();
    Present(c);
    backend_->Flush();
}

void Runtime::Refresh(Form& f) {
    MapShown();
    Present(f);
    for (Control* c : f.Controls()) Present(*c);
    backend_->Flush();
}

void Runtime::PresentDirty() {
    for (Form* f : forms_) {
        if (!f->Visible() || f->Unloaded()) continue;
        if (f->PropsDirty()) Present(*f);
        if (!f->Dirty()) continue;
        for (Control* c : f->Controls())
            if (c->Dirty()) Present(*c);
        f->MarkPresented();
    }
}

// ---- The loop --------------------------------------------------------------

void Runtime::DoEvents() {
    backend_->Yielded();
    Iterate();
}

bool Runtime::Iterate() {
    Sweep();
    PresentDirty();
    bool served = ServeActivation();
    // A window appears with what its activation changed, as the rest of this yield presents it.
    if (!unmapped_.empty()) {
        PresentDirty();
        MapShown();
    }
    served |= ServeInput();
    served |= ServeTimers();
    ShowActive();
    return served;
}

void Runtime::WaitForWork() {
    MapShown();
    PresentDirty();
    double deadline = Never;
    for (Timer* t : timers_)
        if (t->Armed() && !t->Owner().Unloaded()) deadline = std::min(deadline, t->Due());
    backend_->WaitUntil(deadline);
}

void Runtime::RunModal(Form& form) {
    HandlerScope scope(form);
    Run([&] { return !form.Visible() || form.Unloaded(); });
}

void Runtime::Run(const std::function<bool()>& done) {
    for (;;) {
        bool served = Iterate();
        if (done()) return;
        if (!served) WaitForWork();
    }
}

bool Runtime::ServeActivation() {
    FormId id = std::exchange(pendingActivate_, 0);
    if (id == 0 || id == active_) return false;
    Form* f = FindForm(id);
    if (!f || !f->Visible() || f->Unloaded()) return false;
    active_ = id;
    HandlerScope scope(*f);
    f->Form_Activate();
    return true;
}

bool Runtime::ServeTimers() {
    double now = backend_->Now();
    std::vector<Timer*> due;
    for (Timer* t : timers_)
        if (t->IsDue(now) && !t->Owner().Unloaded()) due.push_back(t);
    if (due.empty()) return false;
    std::stable_sort(due.begin(), due.end(), [](Timer* a, Timer* b) {
        return a->Due() < b->Due() || (a->Due() == b->Due() && a->Sequence() < b->Sequence());
    });
    std::vector<std::uint64_t> order;
    for (Timer* t : due) order.push_back(t->Sequence());
    for (std::uint64_t seq : order) {
        // A handler fired before may have destroyed or switched off this one.
        auto it = std::find_if(timers_.begin(), timers_.end(), [seq](Timer* t) { return t->Sequence() == seq; });
        if (it == timers_.end() || !(*it)->IsDue(now) || (*it)->Owner().Unloaded()) continue;
        Timer& t = **it;
        HandlerScope scope(t.Owner());
        t.Fire(backend_->Now());
    }
    return true;
}

bool Runtime::ServeInput() {
    bool served = false;
    while (auto e = backend_->NextInput()) {
        Dispatch(*e);
        served = true;
    }
    return served;
}

bool Runtime::AcceptsInput(const Form& f) const {
    if (f.Unloaded() || !f.Visible()) return false;
    if (modal_.empty()) return true;
    const ModalEntry& top = modal_.back();
    return top.box == 0 && top.form == f.Id();
}

void Runtime::Dispatch(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::BoxAnswer: answers_[e.box] = e.answer; return;
        case T::MoveWindow: Moved(e); return;
        case T::Close:
        case T::Key:
        case T::MouseDown:
        case T::MouseUp:
        case T::MouseMove: break;
        default: {
            Control* c = FindControl(e.control);
            if (c && AcceptsInput(c->Owner()) && c->Live()) DispatchToControl(e, *c);
            return;
        }
    }
    Form* f = FindForm(e.form);
    if (!f || !AcceptsInput(*f)) {
        if (e.type == T::MouseUp) pressed_ = 0;
        return;
    }
    if (e.type == T::Close && HasCloseBox(f->Model())) Unload(*f);
    else if (e.type == T::Key) DispatchKey(e, *f);
    else DispatchPointer(e, *f);
}

void Runtime::Moved(const InputEvent& e) {
    if (Form* f = FindForm(e.form)) {
        f->Design().left = e.x;
        f->Design().top = e.y;
    }
}

// A press and a release on the same control click it; a press gives a tab stop the focus.
void Runtime::DispatchPointer(const InputEvent& e, Form& f) {
    using T = InputEvent::Type;
    Control* c = ControlAt(f, {e.x, e.y});
    HandlerScope scope(f);
    if (e.type == T::MouseDown) {
        pressed_ = c ? c->Id() : 0;
        if (c && Focusable(*c)) c->SetFocus();
    } else if (e.type == T::MouseUp) {
        const bool click = c && std::exchange(pressed_, 0) == c->Id();
        if (click && c->Click) c->Click();
    } else if (c && c->MouseMove) {
        c->MouseMove();
    }
}

void Runtime::DispatchToControl(const InputEvent& e, Control& c) {
    using T = InputEvent::Type;
    HandlerScope scope(c.Owner());
    if (e.type == T::Menu && c.Model().kind == Kind::Menu && c.Click) c.Click();
    if (e.type == T::TextEdit) {
        c.SetSelStart(e.value);
        c.SetText(e.text);
    }
    if (e.type == T::Scroll) c.SetValue(e.value);
}

// F1 opens help at the open menu's or the window's context.
void Runtime::OpenHelpAt(const InputEvent& e, Form& f) {
    int context = f.Model().helpContext;
    if (Control* menu = FindControl(e.control)) {
        while (menu->Container()) menu = menu->Container();
        if (menu->Model().helpContext) context = menu->Model().helpContext;
    }
    backend_->OpenHelp({helpFile, context ? HelpCommand::Context : HelpCommand::Contents, context, {}});
}

// Tab walks the focus; Enter and Space press the focused button; the arrows move the focused scroll bar. A key
// held down presses a button once: its repeats would answer the question that press opened, then press again.
void Runtime::DispatchKey(const InputEvent& e, Form& f) {
    if (e.key == Key::F1) return OpenHelpAt(e, f);
    if (e.key == Key::Tab || e.key == Key::BackTab) {
        if (Control* next = f.NextTabStop(f.Focused(), e.key == Key::Tab)) next->SetFocus();
        return;
    }
    Control* focused = f.Focused();
    if (!focused || !focused->Live()) return;
    HandlerScope scope(f);
    const Props& p = focused->Model();
    if (p.kind == Kind::CommandButton && (e.key == Key::Enter || e.key == Key::Space)) {
        if (!e.repeat && focused->Click) focused->Click();
    } else if (p.kind == Kind::HScrollBar && (e.key == Key::Left || e.key == Key::Up)) {
        focused->SetValue(p.value - p.smallChange);
    } else if (p.kind == Kind::HScrollBar && (e.key == Key::Right || e.key == Key::Down)) {
        focused->SetValue(p.value + p.smallChange);
    }
}

// ---- Boxes and the end -----------------------------------------------------

Answer Runtime::MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
    int id = nextBox_++;
    MapShown();
    backend_->OpenMessageBox({text, title, buttons, icon, id, TopShown()});
    modal_.push_back({0, id});
    ShowActive();
    Run([&] { return answers_.contains(id); });
    std::erase_if(modal_, [id](const ModalEntry& m) { return m.box == id; });
    ShowActive();
    Answer a = answers_[id];
    answers_.erase(id);
    return a;
}

void Runtime::SleepUntil(double t) {
    MapShown();
    ShowActive();
    backend_->SleepUntil(t);
}

void Runtime::End() { throw ProgramEnd{}; }

Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title) {
    return Runtime::Current().MsgBox(text, buttons, icon, title);
}

HandlerScope::HandlerScope(Form& form) : form_(form) { ++form_.HandlerDepth(); }
HandlerScope::~HandlerScope() { --form_.HandlerDepth(); }

}  // namespace rt
