// What the runtime asks of a display backend: time, input, windows, painting, text metrics, boxes, sound, help.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/input.h"
#include "platform/runtime/types.h"

namespace rt {

class Control;
class Form;

struct MessageBoxRequest {
    std::string text;
    std::string title;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int id = 0;                   // the answer comes back as an input event with this id
    const Form* owner = nullptr;  // the window the box is shown over, kept under it; null for none
};

enum class HelpCommand { Contents, Index, Search, Context };

struct HelpRequest {
    std::string file;  // as handed to the viewer: "path" or "path>pane"
    HelpCommand command = HelpCommand::Contents;
    long context = 0;
    std::string query;  // for Search
};

using SoundBytes = std::shared_ptr<const std::vector<unsigned char>>;

// What a window puts around its client area: title bar, menu bar, borders.
struct Margins {
    Twips left = 0, top = 0, right = 0, bottom = 0;
};

inline constexpr double Never = std::numeric_limits<double>::infinity();

class Backend {
public:
    virtual ~Backend() = default;

    // Monotonic seconds, with fractions.
    virtual double Now() = 0;
    // Blocks until input is queued or the clock reaches deadline (Never: input only).
    virtual void WaitUntil(double deadline) = 0;
    // Takes the next queued input event, if any. Only called from the runtime's loop.
    virtual std::optional<InputEvent> NextInput() = 0;
    // Holds the one thread until the clock reaches t, serving nothing (a blocking wait).
    virtual void SleepUntil(double t) = 0;
    // Called once per yield, so a backend may account for the cost of one.
    virtual void Yielded() {}

    // Windows. A form's window exists from Load to Unload.
    virtual void CreateWindow(Form& form) = 0;
    virtual void DestroyWindow(Form& form) = 0;
    // Maps the window, placed already; owner is the window it is shown over, which keeps it above (null: none).
    virtual void ShowWindow(Form& form, bool modal, const Form* owner) = 0;
    virtual void HideWindow(Form& form) = 0;
    // Puts the form's own properties (caption, place, size, colours) on screen.
    virtual void PresentForm(Form& form) = 0;
    // Puts one control's current properties on screen.
    virtual void PresentControl(Control& control) = 0;
    // Draws what was presented on the screen now, without serving anything: a Refresh is seen at once.
    virtual void Flush() {}
    virtual void SetFocus(Control& control) = 0;
    // The window the keyboard stays with while a modal window or box is open: that form, or the box of that id
    // (form null); neither while none is open. A window it blocks that the window system activates hands the
    // activation back to it at once.
    virtual void KeepActive(const Form* form, int box) = 0;
    // The control that shows the focus mark, as the platform draws it on a button or a scroll bar; null: none.
    virtual void MarkFocus(const Control* control) = 0;

    // Text metrics: the size of text in a font; wrapWidth > 0 wraps between words at that width.
    virtual Size MeasureText(const Font& font, const std::string& text, Twips wrapWidth) = 0;
    virtual Size ScreenSize() = 0;
    // The frame the window has, or will have once shown, as the screen draws it: its outer place and size are
    // its client area's with this around it.
    virtual Margins WindowFrame(const Form& form) = 0;
    // The desktop font's character height in pixels, or nothing when it cannot be known.
    virtual std::optional<int> DesktopCharHeight() = 0;

    // Opens a standard message box; the answer arrives later as InputEvent::BoxAnswer.
    virtual void OpenMessageBox(const MessageBoxRequest& box) = 0;

    // Plays a RIFF WAVE image asynchronously, cutting the current sound; never waits, never fails.
    virtual void PlaySound(int number, SoundBytes wave) = 0;
    virtual void StopSound() = 0;

    virtual void OpenUrl(const std::string& url) = 0;
    virtual void OpenHelp(const HelpRequest& request) = 0;
};

}  // namespace rt
