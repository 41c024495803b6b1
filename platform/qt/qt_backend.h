// The real backend: the runtime's forms, input, time, boxes, sound and help on Qt Widgets and Qt Multimedia.
#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <memory>
#include <unordered_map>

#include "platform/qt/input_filter.h"
#include "platform/qt/input_queue.h"
#include "platform/qt/message_boxes.h"
#include "platform/runtime/backend.h"

class QWidget;

namespace rt::qt {

class ControlSurface;
class FormWindow;
class HelpViewer;
class SoundPlayer;

class QtBackend : public Backend {
public:
    // Needs the QApplication to exist already.
    QtBackend();
    ~QtBackend() override;

    double Now() override;
    void WaitUntil(double deadline) override;
    std::optional<InputEvent> NextInput() override;
    void SleepUntil(double t) override;

    void CreateWindow(Form& form) override;
    void DestroyWindow(Form& form) override;
    void ShowWindow(Form& form, bool modal, const Form* owner) override;
    void HideWindow(Form& form) override;
    void PresentForm(Form& form) override;
    void PresentControl(Control& control) override;
    void Flush() override;
    void SetFocus(Control& control) override;
    void KeepActive(const Form* form, int box) override;
    void MarkFocus(const Control* control) override;

    Size MeasureText(const Font& font, const std::string& text, Twips wrapWidth) override;
    Size ScreenSize() override;
    Margins WindowFrame(const Form& form) override;
    std::optional<int> DesktopCharHeight() override;

    void OpenMessageBox(const MessageBoxRequest& box) override;
    void PlaySound(int number, SoundBytes wave) override;
    void StopSound() override;
    void OpenUrl(const std::string& url) override;
    void OpenHelp(const HelpRequest& request) override;

    // For tests: what shows a control (null before it is first presented), and the help viewer once opened.
    QWidget* WidgetFor(const Control& control);
    QString ShownText(const Control& control);
    HelpViewer* Help() { return help_.get(); }

private:
    FormWindow* WindowOf(const Form& form);
    FormWindow* WindowOf(FormId form);
    ControlSurface* SurfaceOf(FormId form, ControlId control);
    void Pump();
    void Activated(FormId form);
    QWidget* KeptWindow();

    using Clock = std::chrono::steady_clock;
    Clock::time_point start_ = Clock::now();
    Clock::time_point nextPump_ = start_;
    InputQueue queue_;
    InputFilter input_{queue_, [this](FormId form) { return WindowOf(form); },
                       [this](FormId form) { Activated(form); }};
    MessageBoxes boxes_{queue_};
    std::unordered_map<FormId, std::unique_ptr<FormWindow>> windows_;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<HelpViewer> help_;
    QTimer wake_;
    // The window the keyboard stays with (a form, or a box by its id), and the control with the focus mark.
    struct {
        FormId form = 0;
        int box = 0;
    } kept_;
    struct {
        FormId form = 0;
        ControlId control = 0;
    } marked_;
};

}  // namespace rt::qt
