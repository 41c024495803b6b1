// The test backend: a virtual clock, scripted input, the painted state of every control, and logs.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/backend.h"
#include "platform/runtime/control.h"
#include "platform/runtime/form.h"
#include "platform/runtime/hit.h"

namespace rt::headless {

// The program would wait with no timer and no input left: a test bug, never a hang.
struct Stall : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Thrown by a test's idle hook or the time limit to end a run it has seen enough of.
struct StopRun {};

struct SoundPlayed {
    int number;
    double time;
    std::size_t bytes;
};

struct BoxShown {
    MessageBoxRequest box;
    double time;
    Answer answer = Answer::None;
    std::string owner;  // the window it was shown over, "" for none
};

struct PaintedForm {
    FormProps props;
    bool visible = false;
    bool exists = false;
    std::string owner;  // the window it was last shown over, "" for none
};

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();

    // ---- What the test controls ----
    void SetNow(double t) { now_ = t; }
    // Virtual seconds that one yield costs (0 by default).
    double yieldCost = 0;
    // The run stops with StopRun once the clock would pass this time.
    double timeLimit = 3600;
    // Called each time the program would wait; it may queue input (at Now()).
    std::function<void()> onIdle;
    // Answers message boxes as they open; without it, OK boxes get OK and Yes/No boxes fail the run. Answer::None
    // leaves the box open for the keyboard (PressKey), as the platform's box takes it: Enter and Space press the
    // focused button (the first at opening), Tab and the arrows move between the buttons, Escape answers an OK box
    // and leaves a Yes/No question open; a key held down answers no box by its repeats.
    std::function<Answer(const MessageBoxRequest&)> answerBoxes;
    // How long a box stays open before its answer is given (virtual seconds).
    double boxDelay = 0;
    std::function<Size(const Font&, const std::string&, Twips)> textMetrics;
    Size screen{1024 * 15, 768 * 15};
    std::optional<int> desktopCharHeight = 16;

    // A press and a release at the visible centre of the control, reaching whatever the pointer's rule names
    // there; a menu entry is chosen by name, as menus lie outside the window's client area.
    void Click(const std::string& path, double at = -1);
    // A press and a release at a point of a window's client area (twips).
    void ClickAt(const std::string& form, Point at, double when = -1);
    // The pointer moved to the visible centre of the control.
    void MouseMove(const std::string& path, double at = -1);
    // The text box's whole new text, the caret left at caret (bytes; -1 for the end).
    void Type(const std::string& path, const std::string& wholeText, double at = -1, int caret = -1);
    void Scroll(const std::string& path, int value, double at = -1);
    void Press(const std::string& form, Key key, double at = -1, const std::string& menuPath = "");
    // A key on the keyboard: it goes to the window active when it is served, a form or a box. repeat: sent again
    // by the keyboard's auto-repeat, the key held down.
    void PressKey(Key key, double at = -1, bool repeat = false);
    // A key held down for the seconds given, then released: one press, then the repeats at the X server's default
    // pace (the first after 660 ms, then 25 a second), each going where the keyboard is when it is served.
    void HoldKey(Key key, double at, double seconds);
    void Close(const std::string& form, double at = -1);

    // ---- What the test reads ----
    // The control as last presented; throws when it was never presented.
    const Props& Painted(const std::string& path) const;
    // Presented visible, with its containers and its window.
    bool OnScreen(const std::string& path) const;
    const PaintedForm& Window(const std::string& form) const;
    const std::vector<SoundPlayed>& Sounds() const { return sounds_; }
    std::vector<int> SoundNumbers() const;
    int SoundStops() const { return stops_; }
    const std::vector<BoxShown>& Boxes() const { return boxes_; }
    const std::vector<HelpRequest>& Helps() const { return helps_; }
    const std::vector<std::string>& Urls() const { return urls_; }
    std::string FocusedPath() const { return focused_; }
    // The control drawn with the focus mark, "" for none.
    const std::string& FocusMark() const { return mark_; }
    // The window the keyboard goes to, as the window system would have it: a form's name, or "box " and a box's
    // title. A click on a window activates it, unless a modal window or box keeps the activation.
    std::string ActiveWindow() const;
    // One line per presented change and per sound, with its virtual time, when recording.
    bool recordTranscript = false;
    const std::vector<std::string>& Transcript() const { return transcript_; }

    // ---- Backend ----
    double Now() override { return now_; }
    void WaitUntil(double deadline) override;
    void SleepUntil(double t) override;
    std::optional<InputEvent> NextInput() override;
    void Yielded() override { Advance(now_ + yieldCost); }
    void CreateWindow(Form& form) override;
    void DestroyWindow(Form& form) override;
    void ShowWindow(Form& form, bool modal, const Form* owner) override;
    void HideWindow(Form& form) override;
    void PresentForm(Form& form) override;
    void PresentControl(Control& control) override;
    void SetFocus(Control& control) override { focused_ = control.Path(); }
    void KeepActive(const Form* form, int box) override;
    void MarkFocus(const Control* control) override { mark_ = control ? control->Path() : ""; }
    Size MeasureText(const Font& font, const std::string& text, Twips wrapWidth) override;
    Size ScreenSize() override { return screen; }
    Margins WindowFrame(const Form& form) override;
    std::optional<int> DesktopCharHeight() override { return desktopCharHeight; }
    void OpenMessageBox(const MessageBoxRequest& box) override;
    void PlaySound(int number, SoundBytes wave) override;
    void StopSound() override;
    void OpenUrl(const std::string& url) override { urls_.push_back(url); }
    void OpenHelp(const HelpRequest& request) override { helps_.push_back(request); }

    // The bytes of the sound handed over last, as the player would still hold them.
    SoundBytes Playing() const { return playing_; }

private:
    enum class Aim { Resolved, Control, Form, Keyboard };
    // A window as the system activates it: a form by name, or a box by its id.
    struct Active {
        std::string form;
        int box = 0;
    };
    struct OpenBox {
        int id;
        Buttons buttons;
        std::string owner;
        std::size_t logged;  // its line in the boxes' log
        int focus = 0;       // the button with the focus, from the left
    };
    struct Scripted {
        double at;
        InputEvent event;
        Aim aim;
        std::string target;  // the control's path or the form's name, as aimed
    };
    std::optional<InputEvent> Resolve(const Scripted& s);
    std::optional<InputEvent> AtCentre(InputEvent e, const Control& c);
    std::optional<InputEvent> ToActive(InputEvent e);
    std::optional<InputEvent> BoxKey(OpenBox& box, const InputEvent& key);
    InputEvent Answered(int box, Answer answer);
    void Activate(const std::string& form);
    void Deactivated(const Form& form);
    void Closed(int box);
    void Schedule(double at, InputEvent e, Aim aim, std::string target = "");
    void Advance(double t);
    void Record(const std::string& line);
    std::optional<double> NextScripted() const;

    double now_ = 0;
    std::vector<Scripted> script_;
    std::map<std::string, Props> painted_;
    std::map<std::string, PaintedForm> windows_;
    std::vector<SoundPlayed> sounds_;
    int stops_ = 0;
    SoundBytes playing_;
    std::vector<BoxShown> boxes_;
    std::vector<HelpRequest> helps_;
    std::vector<std::string> urls_;
    std::vector<std::string> transcript_;
    std::string focused_;
    std::string mark_;
    Active active_;
    Active kept_;
    std::vector<OpenBox> open_;
};

// Deterministic text metrics: half an em per character, 1.2 em per line, greedy wrap between words.
Size DefaultTextMetrics(const Font& font, const std::string& text, Twips wrapWidth);

}  // namespace rt::headless
