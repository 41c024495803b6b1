// The real backend: the runtime's forms, input, time, boxes, sound and help on Qt Widgets and Qt Multimedia.
#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetricsF>
#include <QScreen>
#include <QUrl>
#include <cmath>

#include "platform/qt/form_window.h"
#include "platform/qt/help_viewer.h"
#include "platform/qt/look.h"
#include "platform/qt/menus.h"
#include "platform/qt/sound.h"

namespace rt::qt {

namespace {

// processEvents costs about 2 µs and the computer's search yields tens of thousands of times:
// Qt hears from the system every few milliseconds of wall time, which no player can tell apart.
constexpr auto PumpEvery = std::chrono::milliseconds(3);

}  // namespace

QtBackend::QtBackend() : sound_(std::make_unique<SoundPlayer>()) {
    qApp->installEventFilter(&input_);
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
}

QtBackend::~QtBackend() {
    qApp->removeEventFilter(&input_);
    windows_.clear();
}

// ---- Time and input ----------------------------------------------------------

double QtBackend::Now() { return std::chrono::duration<double>(Clock::now() - start_).count(); }

void QtBackend::Pump() {
    QCoreApplication::processEvents();
    nextPump_ = Clock::now() + PumpEvery;
}

std::optional<InputEvent> QtBackend::NextInput() {
    if (queue_.Empty() && Clock::now() >= nextPump_) Pump();
    return queue_.Pop();
}

// Blocks in the system's event wait; the single-shot timer only makes sure it wakes at the deadline.
void QtBackend::WaitUntil(double deadline) {
    Pump();
    while (queue_.Empty()) {
        const double left = deadline - Now();
        if (left <= 0) break;
        if (deadline != Never) wake_.start(static_cast<int>(std::ceil(std::min(left, 3600.0) * 1000)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    wake_.stop();
    nextPump_ = Clock::now() + PumpEvery;
}

// The wait serves nothing of the game's: the player's input stays queued in the system and no timer of ours
// fires. The window system is still answered, so what a closed box uncovers is painted again, from what the
// runtime presented.
void QtBackend::SleepUntil(double t) {
    Flush();
    for (double left = t - Now(); left > 0; left = t - Now()) {
        wake_.start(static_cast<int>(std::ceil(left * 1000)));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    wake_.stop();
}

// ---- Windows -----------------------------------------------------------------

FormWindow* QtBackend::WindowOf(const Form& form) { return WindowOf(form.Id()); }

FormWindow* QtBackend::WindowOf(FormId form) {
    auto it = windows_.find(form);
    return it == windows_.end() ? nullptr : it->second.get();
}

void QtBackend::CreateWindow(Form& form) { windows_[form.Id()] = std::make_unique<FormWindow>(form, queue_); }

void QtBackend::DestroyWindow(Form& form) { windows_.erase(form.Id()); }

void QtBackend::ShowWindow(Form& form, bool modal, const Form* owner) {
    FormWindow* above = owner ? WindowOf(*owner) : nullptr;
    if (FormWindow* w = WindowOf(form)) w->Show(modal, above ? &above->Window() : nullptr);
}

void QtBackend::OpenMessageBox(const MessageBoxRequest& box) {
    FormWindow* owner = box.owner ? WindowOf(*box.owner) : nullptr;
    boxes_.Open(box, owner ? &owner->Window() : nullptr);
}

void QtBackend::HideWindow(Form& form) {
    if (FormWindow* w = WindowOf(form)) w->Hide();
}

void QtBackend::PresentForm(Form& form) {
    if (FormWindow* w = WindowOf(form)) w->Present();
}

void QtBackend::PresentControl(Control& control) {
    if (FormWindow* w = WindowOf(control.Owner())) w->PresentControl(control);
}

// Paints at once, serving no input and no timer.
void QtBackend::Flush() {
    for (auto& [id, window] : windows_) window->Draw();
}

void QtBackend::SetFocus(Control& control) {
    if (FormWindow* w = WindowOf(control.Owner())) w->Focus(control);
}

// A blocked window that the system made active before the keeper was named gives the activation back now.
void QtBackend::KeepActive(const Form* form, int box) {
    kept_ = {form ? form->Id() : 0, box};
    const QWidget* active = QApplication::activeWindow();
    if (const FormId id = active ? active->property(FormProperty).toULongLong() : 0) Activated(id);
}

// A click on a window that a modal window or box blocks brings that one forward with the keyboard.
void QtBackend::Activated(FormId form) {
    if (kept_.box == 0 && (kept_.form == 0 || kept_.form == form)) return;
    QWidget* keeper = KeptWindow();
    if (!keeper || !keeper->isVisible()) return;
    keeper->raise();
    keeper->activateWindow();
}

QWidget* QtBackend::KeptWindow() {
    if (kept_.box != 0) return boxes_.Window(kept_.box);
    FormWindow* w = WindowOf(kept_.form);
    return w ? &w->Window() : nullptr;
}

void QtBackend::MarkFocus(const Control* control) {
    if (ControlSurface* s = SurfaceOf(marked_.form, marked_.control)) s->Mark(false);
    marked_ = {control ? control->Owner().Id() : 0, control ? control->Id() : 0};
    if (ControlSurface* s = SurfaceOf(marked_.form, marked_.control)) s->Mark(true);
}

ControlSurface* QtBackend::SurfaceOf(FormId form, ControlId control) {
    FormWindow* w = WindowOf(form);
    return w ? w->SurfaceFor(control) : nullptr;
}

QWidget* QtBackend::WidgetFor(const Control& control) {
    ControlSurface* s = SurfaceOf(control.Owner().Id(), control.Id());
    return s ? &s->Widget() : nullptr;
}

QString QtBackend::ShownText(const Control& control) {
    ControlSurface* s = SurfaceOf(control.Owner().Id(), control.Id());
    return s ? s->Text() : QString();
}

// ---- Metrics -----------------------------------------------------------------

Size QtBackend::MeasureText(const Font& font, const std::string& text, Twips wrapWidth) {
    const QFontMetricsF metrics(ToFont(font));
    constexpr qreal Huge = 1e6;
    const bool wrap = wrapWidth > 0;
    const QRectF box(0, 0, wrap ? wrapWidth / TwipsPerPixel : Huge, Huge);
    const QRectF r = metrics.boundingRect(box, wrap ? Qt::TextWordWrap : 0, ToText(text));
    const double height = std::max(r.height(), metrics.height());
    return {ToTwips(std::ceil(r.width())), ToTwips(std::ceil(height))};
}

Size QtBackend::ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect r = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    return {ToTwips(r.width()), ToTwips(r.height())};
}

Margins QtBackend::WindowFrame(const Form& form) {
    FormWindow* w = WindowOf(form);
    const QMargins m = w ? w->Frame() : QMargins();
    return {ToTwips(m.left()), ToTwips(m.top()), ToTwips(m.right()), ToTwips(m.bottom())};
}

std::optional<int> QtBackend::DesktopCharHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return static_cast<int>(std::lround(16.0 * screen->logicalDotsPerInch() / 96.0));
}

// ---- Sound, links, help ------------------------------------------------------

void QtBackend::PlaySound(int, SoundBytes wave) { sound_->Play(std::move(wave)); }

void QtBackend::StopSound() { sound_->Stop(); }

void QtBackend::OpenUrl(const std::string& url) {
    const QUrl link(QString::fromStdString(url));
    if (link.scheme() == "http" || link.scheme() == "https") QDesktopServices::openUrl(link);
}

void QtBackend::OpenHelp(const HelpRequest& request) {
    if (!help_) help_ = std::make_unique<HelpViewer>();
    help_->Open(request);
}

}  // namespace rt::qt
