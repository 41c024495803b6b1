// The runtime: one per program run; owns the backend, the loop, the timers, the clock and the random generator.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/backend.h"
#include "platform/runtime/random.h"

namespace rt {

class Control;
class Form;
class FormSlot;
class Timer;

// Thrown by End(); caught only in main, so nothing of any caller runs afterwards.
struct ProgramEnd {};

class Runtime {
public:
    explicit Runtime(std::unique_ptr<Backend> backend);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    Backend& Screen() { return *backend_; }
    Random& Rnd() { return random_; }
    double Now() { return backend_->Now(); }

    // One yield: present what is dirty, serve queued input, activations and due timers.
    void DoEvents();
    void RunModal(Form& form);
    // Serves the loop, waiting when idle, until done() holds.
    void Run(const std::function<bool()>& done);
    Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title);
    // A blocking wait: serves nothing until the clock reaches t.
    void SleepUntil(double t);
    [[noreturn]] void End();

    // The application's help file, as F1 and the help calls use it.
    std::string helpFile;
    // The folder of the program itself, where its help file lies.
    std::string programFolder = ".";

    // Lookups by name, for scripted input: "JEU" or "JEU.TirageLettre(3)".
    Form* FindForm(const std::string& name);
    Control* FindControl(const std::string& path);

    // Registries, for controls, timers and forms.
    ControlId Register(Control& c);
    void Unregister(Control& c);
    std::uint64_t Register(Timer& t);
    void Unregister(Timer& t);
    FormId Register(Form& f);
    void Unregister(Form& f);

    // Form lifecycle, driven by Form and FormRef.
    void Loaded(Form& form);
    void Shown(Form& form, bool modal);
    void Hidden(Form& form);
    void Unloading(Form& form);
    void Present(Control& c);
    void Present(Form& f);
    // Presents and draws at once, whatever else waits.
    void Refresh(Control& c);
    void Refresh(Form& f);
    // Tells the backend, when either changed, which window keeps the keyboard and which control shows the focus.
    void ShowActive();
    // How many modal windows and boxes are open now.
    std::size_t ModalDepth() const { return modal_.size(); }

private:
    bool Iterate();
    void PresentDirty();
    bool ServeActivation();
    bool ServeInput();
    bool ServeTimers();
    void Dispatch(const InputEvent& e);
    void Moved(const InputEvent& e);
    void DispatchPointer(const InputEvent& e, Form& f);
    void DispatchToControl(const InputEvent& e, Control& c);
    void DispatchKey(const InputEvent& e, Form& f);
    void OpenHelpAt(const InputEvent& e, Form& f);
    bool AcceptsInput(const Form& f) const;
    void WaitForWork();
    void ActivateTop();
    void MapShown();
    Form* TopShown() const;
    Control* MarkedControl();
    void Sweep();
    Form* FindForm(FormId id);
    Control* FindControl(ControlId id);

    std::unique_ptr<Backend> backend_;
    Random random_;
    std::unordered_map<ControlId, Control*> controls_;
    std::vector<Timer*> timers_;
    std::vector<Form*> forms_;
    std::vector<std::unique_ptr<Form>> graveyard_;
    std::vector<Form*> zorder_;  // shown forms, the active one last
    struct ModalEntry {
        FormId form = 0;
        int box = 0;
    };
    std::vector<ModalEntry> modal_;
    ModalEntry kept_;       // the window the backend was told keeps the keyboard
    ControlId marked_ = 0;  // the control the backend was told shows the focus mark
    // Shown windows wait to be mapped until their activation has placed them.
    struct Unmapped {
        FormId form = 0;
        bool modal = false;
        FormId owner = 0;
    };
    std::vector<Unmapped> unmapped_;
    std::unordered_map<int, Answer> answers_;
    FormId pendingActivate_ = 0;
    ControlId pressed_ = 0;  // the control a pressed button went down on
    FormId active_ = 0;
    std::uint64_t nextId_ = 1;
    int nextBox_ = 1;
};

// Shorthands used by the game code.
inline void DoEvents() { Runtime::Current().DoEvents(); }
inline double Now() { return Runtime::Current().Now(); }
inline Random& Rnd() { return Runtime::Current().Rnd(); }
[[noreturn]] inline void End() { Runtime::Current().End(); }
// The program's title on boxes that have none of their own.
inline constexpr const char* ProgramTitle = "PAROLIX";
Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title = ProgramTitle);

// Keeps a form alive while one of its handlers runs: an unload inside it only drops it afterwards.
class HandlerScope {
public:
    explicit HandlerScope(Form& form);
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    Form& form_;
};

}  // namespace rt
