// Forms: one window each, single global instances made on first reference, shown modeless or modal.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/control.h"
#include "platform/runtime/input.h"
#include "platform/runtime/types.h"

namespace rt {

class Timer;
class FormSlot;

enum class FormBorder { None, FixedSingle, Sizable };

struct FormProps;
// A window without a control box or a border is left only through its own controls: the system's close
// request does nothing there.
bool HasCloseBox(const FormProps& p);

struct FormProps {
    std::string caption;
    Twips left = 0, top = 0;
    Twips clientWidth = 0, clientHeight = 0;
    Colour backColor = 0xC0C0C0;
    Colour foreColor = 0x000000;
    std::string picture;  // background picture
    std::string icon;
    Font font;
    int helpContext = 0;
    FormBorder border = FormBorder::FixedSingle;
    bool controlBox = true;
    MousePointer pointer = MousePointer::Default;
    bool operator==(const FormProps&) const = default;
};

class Form {
public:
    // The font is the form's own and its controls' unless their design gives another: it comes before them.
    explicit Form(std::string name, Font font = Font{});
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    FormId Id() const { return id_; }
    const FormProps& Model() const { return p_; }
    FormProps& Design() { return p_; }

    const std::string& Caption() const { return p_.caption; }
    void SetCaption(const std::string& caption);  // presented at once

    // Outer place and size, title bar and borders included.
    Twips Left() const { return p_.left; }
    Twips Top() const { return p_.top; }
    Twips Width() const;
    Twips Height() const;
    void SetLeft(Twips v);
    void SetTop(Twips v);
    void SetWidth(Twips v);
    void SetHeight(Twips v);
    void SetPointer(MousePointer pointer);
    bool HasMenu() const;

    bool Visible() const { return visible_; }
    bool Unloaded() const { return unloaded_; }
    void Show();
    // Returns when the form is hidden or unloaded.
    void ShowModal();
    void Hide();
    // Presents the form and all its controls now.
    void Refresh();

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload(bool& cancel) { (void)cancel; }

    const std::vector<Control*>& Controls() const { return controls_; }
    Control* Focused() const { return focused_; }
    // The next live tab stop after from in Tab order (before it, backwards), wrapping round; the first
    // (or last) when from is none of them; null when no control can take the focus.
    Control* NextTabStop(const Control* from, bool forward = true) const;
    // Some control waits to be presented.
    bool Dirty() const { return dirty_; }
    void MarkDirty() { dirty_ = true; }
    void MarkPresented() { dirty_ = false; }
    // The form's own properties wait to be presented.
    bool PropsDirty() const { return propsDirty_; }
    void MarkPropsPresented() { propsDirty_ = false; }

    // For the runtime.
    void AddControl(Control& c) { controls_.push_back(&c); }
    void RemoveControl(Control& c);
    void SetFocused(Control* c) { focused_ = c; }
    void SetVisibleFlag(bool on) { visible_ = on; }
    void SetUnloadedFlag() { unloaded_ = true; }
    FormSlot* Slot() const { return slot_; }
    void SetSlot(FormSlot* slot) { slot_ = slot; }
    int& HandlerDepth() { return depth_; }

private:
    std::string name_;
    FormId id_;
    FormProps p_;
    std::vector<Control*> controls_;
    Control* focused_ = nullptr;
    bool visible_ = false;
    bool unloaded_ = false;
    bool dirty_ = true;
    bool propsDirty_ = true;
    FormSlot* slot_ = nullptr;
    int depth_ = 0;
};

// Unloads a form: its unload handler may cancel; otherwise it is hidden and dropped,
// and the next reference builds it again from its design. False when cancelled.
bool Unload(Form& form);

// The link between a global form reference and its instance.
class FormSlot {
public:
    FormSlot();
    virtual ~FormSlot();
    virtual std::unique_ptr<Form> Release() = 0;
    // Every global form reference of the program, so a run can drop them all at its end.
    static std::vector<FormSlot*>& All();
};

void LoadForm(Form& form);

template <class T>
class FormRef final : public FormSlot {
public:
    T* operator->() { return &Get(); }
    T& operator*() { return Get(); }
    T& Get() {
        if (!inst_) {
            inst_ = std::make_unique<T>();
            inst_->SetSlot(this);
            LoadForm(*inst_);
        }
        return *inst_;
    }
    bool Loaded() const { return inst_ != nullptr; }
    std::unique_ptr<Form> Release() override { return std::move(inst_); }

private:
    std::unique_ptr<T> inst_;
};

}  // namespace rt
