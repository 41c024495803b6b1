// Controls of a form: plain property values, change events, and the dirty mark that the loop presents.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/input.h"
#include "platform/runtime/types.h"

namespace rt {

class Form;

inline constexpr int NoIndex = -1;

enum class Border { None, FixedSingle };

// Every property a control of any kind may carry; a backend reads what fits its kind.
struct Props {
    Kind kind = Kind::Label;
    Twips left = 0, top = 0, width = 0, height = 0;
    std::string caption;  // caption, or a text box's text
    Colour foreColor = 0x000000;
    Colour backColor = 0xC0C0C0;
    Colour fillColor = 0x000000;
    Colour borderColor = 0x000000;
    bool transparent = false;  // draws only its text, or no fill for shapes
    bool filled = false;       // shapes: solid fill
    Font font;
    bool enabled = true;
    bool visible = true;
    std::string picture;  // resource name, empty for none
    Alignment alignment = Alignment::Left;
    bool autoSize = false;
    bool wordWrap = false;
    Border border = Border::None;
    MousePointer pointer = MousePointer::Default;
    Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // lines
    int borderWidth = 1;
    int min = 0, max = 32767, value = 0, smallChange = 1, largeChange = 1;  // scroll bars
    bool checked = false;                                                   // menus
    int helpContext = 0;                                                    // menus
    bool multiLine = false;
    int selStart = 0;
    // Focus: the Tab chain runs by tabIndex, then design order, over the controls that are tab stops.
    int tabIndex = 0;
    bool tabStop = true;
    bool operator==(const Props&) const = default;
};

// The platform draws a disabled label's text greyed and embossed; the other kinds draw their own disabled look
// (buttons, text boxes, scroll bars) or none (pictures).
inline bool DrawsGreyed(const Props& p) { return p.kind == Kind::Label && !p.enabled; }

class Control {
public:
    Control(Form& owner, Kind kind, std::string name, Control* container = nullptr, int index = NoIndex);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlId Id() const { return id_; }
    const std::string& Name() const { return name_; }
    int Index() const { return index_; }
    std::string Path() const;  // "JEU.TirageLettre(3)"
    Form& Owner() const { return owner_; }
    Control* Container() const { return container_; }
    const Props& Model() const { return p_; }
    // Design-time access: no events, no repaint, for building a form's design.
    Props& Design() { return p_; }

    const std::string& Caption() const { return p_.caption; }
    void SetCaption(const std::string& caption);
    const std::string& Text() const { return p_.caption; }
    void SetText(const std::string& text) { SetCaption(text); }

    Twips Left() const { return p_.left; }
    Twips Top() const { return p_.top; }
    Twips Width() const { return p_.width; }
    Twips Height() const { return p_.height; }
    void SetLeft(Twips v);
    void SetTop(Twips v);
    void SetWidth(Twips v);
    void SetHeight(Twips v);

    Colour ForeColor() const { return p_.foreColor; }
    void SetForeColor(Colour c);
    void SetBackColor(Colour c);
    Colour FillColor() const { return p_.fillColor; }
    void SetFillColor(Colour c);
    float FontSize() const { return p_.font.size; }
    void SetFontSize(float points);

    bool Enabled() const { return p_.enabled; }
    void SetEnabled(bool on);
    bool Visible() const { return p_.visible; }
    void SetVisible(bool on);
    const std::string& Picture() const { return p_.picture; }
    void SetPicture(const std::string& name);
    void SetPointer(MousePointer pointer);

    void SetLine(Twips x1, Twips y1, Twips x2, Twips y2);
    void SetX1(Twips v);
    void SetY1(Twips v);
    void SetX2(Twips v);
    void SetY2(Twips v);
    Twips X1() const { return p_.x1; }
    Twips Y1() const { return p_.y1; }
    Twips X2() const { return p_.x2; }
    Twips Y2() const { return p_.y2; }

    int Value() const { return p_.value; }
    void SetValue(int v);  // clamped to min..max; Change on a real change
    bool Checked() const { return p_.checked; }
    void SetChecked(bool on);
    int SelStart() const { return p_.selStart; }
    void SetSelStart(int pos);

    // An autosized label takes its text's size from its design on, not only from its first change.
    void FitDesign() {
        if (p_.autoSize) FitToText();
    }
    // Presents this control now, whatever else is waiting.
    void Refresh();
    void SetFocus();
    bool Dirty() const { return dirty_; }
    void MarkPresented() { dirty_ = false; }
    // Enabled, visible, and so are all its containers and its form.
    bool Live() const;

    std::function<void()> Click;
    std::function<void()> Change;
    std::function<void()> MouseMove;

private:
    template <class T>
    void Set(T& field, const T& value);
    void Touch();
    void FitToText();
    void HandFocusOn();

    Form& owner_;
    ControlId id_;
    std::string name_;
    Control* container_;
    int index_;
    Props p_;
    bool dirty_ = true;
};

#define RT_CONTROL_KIND(Cls, K)                                                               \
    class Cls : public Control {                                                              \
    public:                                                                                   \
        Cls(Form& owner, std::string name, Control* container = nullptr, int index = NoIndex) \
            : Control(owner, Kind::K, std::move(name), container, index) {}                   \
    };
RT_CONTROL_KIND(Label, Label)
RT_CONTROL_KIND(TextBox, TextBox)
RT_CONTROL_KIND(CommandButton, CommandButton)
RT_CONTROL_KIND(PictureBox, PictureBox)
RT_CONTROL_KIND(Image, Image)
RT_CONTROL_KIND(Frame, Frame)
RT_CONTROL_KIND(Shape, Shape)
RT_CONTROL_KIND(Line, Line)
RT_CONTROL_KIND(HScrollBar, HScrollBar)
RT_CONTROL_KIND(Menu, Menu)
RT_CONTROL_KIND(Data, Data)
#undef RT_CONTROL_KIND

}  // namespace rt
