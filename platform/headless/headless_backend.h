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
};

struct PaintedForm {
    FormProps props;
    bool visible = false;
    bool exists = false;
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
    // Answers message boxes as they open; without it, OK boxes get OK and Yes/No boxes fail the run.
    std::function<Answer(const MessageBoxRequest&)> answerBoxes;
    // How long a box stays open before its answer is given (virtual seconds).
    double boxDelay = 0;
    std::function<Size(const Font&, const std::string&, Twips)> textMetrics;
    Size screen{1024 * 15, 768 * 15};
    std::optional<int> desktopCharHeight = 16;

    void Click(const std::string& path, double at = -1);
    void MouseMove(const std::string& path, double at = -1);
    void Type(const std::string& path, const std::string& wholeText, double at = -1);
    void Scroll(const std::string& path, int value, double at = -1);
    void Press(const std::string& form, Key key, double at = -1, const std::string& menuPath = "");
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
    void ShowWindow(Form& form, bool modal) override;
    void HideWindow(Form& form) override;
    void PresentForm(Form& form) override;
    void PresentControl(Control& control) override;
    void SetFocus(Control& control) override { focused_ = control.Path(); }
    Size MeasureText(const Font& font, const std::string& text, Twips wrapWidth) override;
    Size ScreenSize() override { return screen; }
    std::optional<int> DesktopCharHeight() override { return desktopCharHeight; }
    void OpenMessageBox(const MessageBoxRequest& box) override;
    void CloseMessageBox(int) override {}
    void PlaySound(int number, SoundBytes wave) override;
    void StopSound() override;
    void OpenUrl(const std::string& url) override { urls_.push_back(url); }
    void OpenHelp(const HelpRequest& request) override { helps_.push_back(request); }

    // The bytes of the sound handed over last, as the player would still hold them.
    SoundBytes Playing() const { return playing_; }

private:
    struct Scripted {
        double at;
        InputEvent event;
        std::string target;  // control path, or form name
    };
    void Schedule(double at, InputEvent e, std::string target);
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
};

// Deterministic text metrics: half an em per character, 1.2 em per line, greedy wrap between words.
Size DefaultTextMetrics(const Font& font, const std::string& text, Twips wrapWidth);

}  // namespace rt::headless
