// The test backend: virtual time advances only when the program would wait, or during a blocking wait.
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/runtime/runtime.h"

namespace rt::headless {

HeadlessBackend::HeadlessBackend() : textMetrics(DefaultTextMetrics) {}

// ---- Script ------------------------------------------------------------------

void HeadlessBackend::Schedule(double at, InputEvent e, Aim aim, std::string target) {
    script_.push_back({at < 0 ? now_ : at, std::move(e), aim, std::move(target)});
    std::stable_sort(script_.begin(), script_.end(), [](const Scripted& a, const Scripted& b) { return a.at < b.at; });
}

namespace {
InputEvent Event(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    return e;
}
}  // namespace

void HeadlessBackend::Click(const std::string& path, double at) {
    Schedule(at, Event(InputEvent::Type::MouseDown), Aim::Control, path);
}
void HeadlessBackend::ClickAt(const std::string& form, Point at, double when) {
    InputEvent e = Event(InputEvent::Type::MouseDown);
    e.x = at.x;
    e.y = at.y;
    Schedule(when, e, Aim::Form, form);
}
void HeadlessBackend::MouseMove(const std::string& path, double at) {
    Schedule(at, Event(InputEvent::Type::MouseMove), Aim::Control, path);
}
void HeadlessBackend::Type(const std::string& path, const std::string& wholeText, double at, int caret) {
    InputEvent e = Event(InputEvent::Type::TextEdit);
    e.text = wholeText;
    e.value = caret < 0 ? static_cast<int>(wholeText.size()) : caret;
    Schedule(at, e, Aim::Control, path);
}
void HeadlessBackend::Scroll(const std::string& path, int value, double at) {
    InputEvent e = Event(InputEvent::Type::Scroll);
    e.value = value;
    Schedule(at, e, Aim::Control, path);
}
void HeadlessBackend::Press(const std::string& form, Key key, double at, const std::string& menuPath) {
    InputEvent e = Event(InputEvent::Type::Key);
    e.key = key;
    e.text = menuPath;
    Schedule(at, e, Aim::Form, form);
}
void HeadlessBackend::Close(const std::string& form, double at) {
    Schedule(at, Event(InputEvent::Type::Close), Aim::Form, form);
}
void HeadlessBackend::PressKey(Key key, double at, bool repeat) {
    InputEvent e = Event(InputEvent::Type::Key);
    e.key = key;
    e.repeat = repeat;
    Schedule(at, e, Aim::Keyboard);
}
void HeadlessBackend::HoldKey(Key key, double at, double seconds) {
    constexpr double delay = 0.66, interval = 0.04;
    const double from = at < 0 ? now_ : at;
    PressKey(key, from);
    for (int i = 0; delay + i * interval < seconds; ++i) PressKey(key, from + delay + i * interval, true);
}

std::optional<double> HeadlessBackend::NextScripted() const {
    if (script_.empty()) return std::nullopt;
    return script_.front().at;
}

// Targets are resolved when served, so a form rebuilt since the script was written is found again,
// and a click lands where the control shows at that moment.
std::optional<InputEvent> HeadlessBackend::NextInput() {
    while (!script_.empty() && script_.front().at <= now_) {
        Scripted s = script_.front();
        script_.erase(script_.begin());
        auto e = Resolve(s);
        if (!e) continue;
        if (e->type == InputEvent::Type::BoxAnswer) Closed(e->box);
        // The press comes with its release, at once and at the same point.
        if (e->type == InputEvent::Type::MouseDown) {
            InputEvent up = *e;
            up.type = InputEvent::Type::MouseUp;
            script_.insert(script_.begin(), {now_, up, Aim::Resolved, ""});
        }
        return e;
    }
    return std::nullopt;
}

std::optional<InputEvent> HeadlessBackend::Resolve(const Scripted& s) {
    using T = InputEvent::Type;
    Runtime& rt = Runtime::Current();
    InputEvent e = s.event;
    if (s.aim == Aim::Resolved) return e;
    if (s.aim == Aim::Keyboard) return ToActive(e);
    if (s.aim == Aim::Form) {
        Form* f = rt.FindForm(s.target);
        if (!f) return std::nullopt;
        if (e.type == T::MouseDown) Activate(f->Name());
        e.form = f->Id();
        if (Control* menu = e.text.empty() ? nullptr : rt.FindControl(e.text)) e.control = menu->Id();
        return e;
    }
    Control* c = rt.FindControl(s.target);
    if (!c) return std::nullopt;
    if (c->Model().kind == Kind::Menu && e.type == T::MouseDown) e.type = T::Menu;
    if (e.type == T::MouseDown || e.type == T::MouseMove) return AtCentre(e, *c);
    e.control = c->Id();
    return e;
}

std::optional<InputEvent> HeadlessBackend::AtCentre(InputEvent e, const Control& c) {
    const auto centre = VisibleCentre(c);
    if (!centre) return std::nullopt;
    if (e.type == InputEvent::Type::MouseDown) Activate(c.Owner().Name());
    e.form = c.Owner().Id();
    e.x = centre->x;
    e.y = centre->y;
    return e;
}

// ---- The active window -------------------------------------------------------

// The window system activates a window clicked; a modal window or box that keeps the activation takes it back.
void HeadlessBackend::Activate(const std::string& form) {
    const bool kept = !kept_.form.empty() || kept_.box != 0;
    active_ = kept ? kept_ : Active{form};
}

void HeadlessBackend::KeepActive(const Form* form, int box) {
    kept_ = {form ? form->Name() : "", box};
    if (form || box) active_ = kept_;
}

std::string HeadlessBackend::ActiveWindow() const {
    if (active_.box == 0) return active_.form;
    const auto it = std::ranges::find(open_, active_.box, &OpenBox::id);
    return it == open_.end() ? "" : "box " + boxes_[it->logged].box.title;
}

std::optional<InputEvent> HeadlessBackend::ToActive(InputEvent e) {
    if (active_.box != 0) {
        const auto it = std::ranges::find(open_, active_.box, &OpenBox::id);
        return it == open_.end() ? std::nullopt : BoxKey(*it, e);
    }
    Form* f = Runtime::Current().FindForm(active_.form);
    if (!f) return std::nullopt;
    e.form = f->Id();
    return e;
}

// The platform's box: the keyboard presses its buttons; a question has no other way out. A key held down answers
// it once: the repeats of the keys that answer do nothing.
std::optional<InputEvent> HeadlessBackend::BoxKey(OpenBox& box, const InputEvent& key) {
    const int buttons = box.buttons == Buttons::YesNo ? 2 : 1;
    switch (key.key) {
        case Key::Enter:
        case Key::Space:
            if (key.repeat) return std::nullopt;
            if (buttons == 1) return Answered(box.id, Answer::Ok);
            return Answered(box.id, box.focus == 0 ? Answer::Yes : Answer::No);
        case Key::Escape:
            if (buttons == 1 && !key.repeat) return Answered(box.id, Answer::Ok);
            return std::nullopt;
        case Key::Tab:
        case Key::BackTab:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: box.focus = (box.focus + 1) % buttons; return std::nullopt;
        default: return std::nullopt;
    }
}

InputEvent HeadlessBackend::Answered(int box, Answer answer) {
    const auto it = std::ranges::find(open_, box, &OpenBox::id);
    if (it != open_.end()) boxes_[it->logged].answer = answer;
    InputEvent e = Event(InputEvent::Type::BoxAnswer);
    e.box = box;
    e.answer = answer;
    return e;
}

// The box goes; the system gives the keyboard back to the window it was shown over.
void HeadlessBackend::Closed(int box) {
    const auto it = std::ranges::find(open_, box, &OpenBox::id);
    if (it == open_.end()) return;
    if (active_.box == box) active_ = {it->owner};
    open_.erase(it);
}

// ---- Time --------------------------------------------------------------------

void HeadlessBackend::Advance(double t) {
    if (t > timeLimit) throw StopRun{};
    now_ = std::max(now_, t);
}

void HeadlessBackend::WaitUntil(double deadline) {
    if (onIdle) onIdle();
    double next = std::min(deadline, NextScripted().value_or(Never));
    if (next == Never) throw Stall("the program waits with no timer running and no input left");
    Advance(next);
}

// A wait's end computed in floating point may fall an ulp short: always move on.
void HeadlessBackend::SleepUntil(double t) { Advance(t > now_ ? t : std::nextafter(now_, Never)); }

// ---- Windows and painting ----------------------------------------------------

void HeadlessBackend::CreateWindow(Form& form) { windows_[form.Name()] = {form.Model(), false, true, ""}; }

void HeadlessBackend::DestroyWindow(Form& form) {
    Deactivated(form);
    windows_[form.Name()] = {};
    std::erase_if(painted_, [&](const auto& kv) { return kv.first.starts_with(form.Name() + "."); });
}

void HeadlessBackend::ShowWindow(Form& form, bool, const Form* owner) {
    PaintedForm& w = windows_[form.Name()];
    w.visible = true;
    w.owner = owner ? owner->Name() : "";
    Activate(form.Name());
    std::ostringstream line;
    line << form.Name() << " shown at " << w.props.left << "," << w.props.top;
    if (owner) line << " over " << owner->Name();
    Record(line.str());
}

// A window that goes hands the keyboard to the one it was shown over.
void HeadlessBackend::Deactivated(const Form& form) {
    if (active_.box == 0 && active_.form == form.Name()) active_ = {windows_[form.Name()].owner};
}

void HeadlessBackend::HideWindow(Form& form) {
    Deactivated(form);
    windows_[form.Name()].visible = false;
    Record(form.Name() + " hidden");
}

void HeadlessBackend::PresentForm(Form& form) {
    PaintedForm& w = windows_[form.Name()];
    if (recordTranscript && w.props.caption != form.Caption()) Record(form.Name() + ".Caption = " + form.Caption());
    w.props = form.Model();
    w.exists = true;
}

namespace {

std::string Describe(const Props& before, const Props& after) {
    std::ostringstream out;
    if (before.caption != after.caption) out << " caption=\"" << after.caption << "\"";
    if (before.foreColor != after.foreColor) out << " fore=" << std::hex << after.foreColor << std::dec;
    if (before.fillColor != after.fillColor) out << " fill=" << std::hex << after.fillColor << std::dec;
    if (before.enabled != after.enabled) out << " enabled=" << after.enabled;
    if (before.visible != after.visible) out << " visible=" << after.visible;
    if (before.picture != after.picture) out << " picture=" << after.picture;
    if (before.font.size != after.font.size) out << " size=" << after.font.size;
    if (before.left != after.left || before.top != after.top) out << " at=" << after.left << "," << after.top;
    if (before.width != after.width || before.height != after.height)
        out << " size=" << after.width << "x" << after.height;
    if (before.x2 != after.x2 || before.y2 != after.y2) out << " end=" << after.x2 << "," << after.y2;
    if (before.value != after.value) out << " value=" << after.value;
    if (before.checked != after.checked) out << " checked=" << after.checked;
    return out.str();
}

}  // namespace

void HeadlessBackend::PresentControl(Control& control) {
    std::string path = control.Path();
    auto it = painted_.find(path);
    if (recordTranscript) {
        std::string change = Describe(it == painted_.end() ? Props{} : it->second, control.Model());
        if (!change.empty()) Record(path + change);
    }
    painted_[path] = control.Model();
}

const Props& HeadlessBackend::Painted(const std::string& path) const {
    auto it = painted_.find(path);
    if (it == painted_.end()) throw std::out_of_range("never presented: " + path);
    return it->second;
}

bool HeadlessBackend::OnScreen(const std::string& path) const {
    auto it = painted_.find(path);
    if (it == painted_.end() || !it->second.visible) return false;
    Control* c = Runtime::Current().FindControl(path);
    if (c && c->Container() && !OnScreen(c->Container()->Path())) return false;
    return Window(path.substr(0, path.find('.'))).visible;
}

const PaintedForm& HeadlessBackend::Window(const std::string& form) const {
    static const PaintedForm none;
    auto it = windows_.find(form);
    return it == windows_.end() ? none : it->second;
}

void HeadlessBackend::Record(const std::string& line) {
    if (!recordTranscript) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%9.3f ", now_);
    transcript_.push_back(stamp + line);
}

// ---- Text --------------------------------------------------------------------

Size HeadlessBackend::MeasureText(const Font& font, const std::string& text, Twips wrapWidth) {
    return textMetrics(font, text, wrapWidth);
}

Size DefaultTextMetrics(const Font& font, const std::string& text, Twips wrapWidth) {
    const Twips em = font.size * 20;
    const Twips charWidth = em / 2, lineHeight = std::round(em * 1.2f);
    std::size_t perLine = wrapWidth > 0 ? std::max<std::size_t>(1, static_cast<std::size_t>(wrapWidth / charWidth)) : 0;
    std::size_t lines = 0, widest = 0;
    std::istringstream paragraphs(text);
    for (std::string para; std::getline(paragraphs, para);) {
        if (!para.empty() && para.back() == '\r') para.pop_back();
        std::size_t col = 0;
        ++lines;
        std::istringstream words(para);
        for (std::string w; words >> w;) {
            std::size_t need = col ? col + 1 + w.size() : w.size();
            if (perLine && col && need > perLine) {
                ++lines;
                need = w.size();
            }
            col = need;
            widest = std::max(widest, col);
        }
        if (!perLine) widest = std::max(widest, para.size());
    }
    return {static_cast<Twips>(widest) * charWidth, static_cast<Twips>(std::max<std::size_t>(lines, 1)) * lineHeight};
}

// ---- Boxes and sound ---------------------------------------------------------

// A fixed frame: borders of 3 pixels, a title bar of 26 and a menu bar of 20; nothing round a borderless window.
Margins HeadlessBackend::WindowFrame(const Form& form) {
    if (form.Model().border == FormBorder::None) return {};
    constexpr Twips border = 3 * TwipsPerPixel, title = 26 * TwipsPerPixel, menu = 20 * TwipsPerPixel;
    return {border, border + title + (form.HasMenu() ? menu : 0), border, border};
}

void HeadlessBackend::OpenMessageBox(const MessageBoxRequest& box) {
    Answer a = Answer::Ok;
    if (answerBoxes) a = answerBoxes(box);
    else if (box.buttons == Buttons::YesNo) throw Stall("unanswered question: " + box.text);
    MessageBoxRequest shown = box;
    shown.owner = nullptr;  // the log outlives the windows
    const std::string owner = box.owner ? box.owner->Name() : "";
    boxes_.push_back({shown, now_, a, owner});
    open_.push_back({box.id, box.buttons, owner, boxes_.size() - 1});
    active_ = {"", box.id};
    Record("box \"" + box.title + "\": " + box.text);
    if (a == Answer::None) return;
    InputEvent e = Event(InputEvent::Type::BoxAnswer);
    e.box = box.id;
    e.answer = a;
    Schedule(now_ + boxDelay, e, Aim::Resolved);
}

void HeadlessBackend::PlaySound(int number, SoundBytes wave) {
    sounds_.push_back({number, now_, wave ? wave->size() : 0});
    playing_ = std::move(wave);
    Record("sound " + std::to_string(number));
}

void HeadlessBackend::StopSound() {
    ++stops_;
    playing_.reset();
    Record("sound stopped");
}

std::vector<int> HeadlessBackend::SoundNumbers() const {
    std::vector<int> out;
    for (const auto& s : sounds_) out.push_back(s.number);
    return out;
}

}  // namespace rt::headless
