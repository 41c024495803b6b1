// Timer state: ticks fall on whole intervals from switching on; a late tick leaves the rhythm as it was.
#include "platform/runtime/timer.h"

#include <cmath>

#include "platform/runtime/runtime.h"

namespace rt {

Timer::Timer(Form& owner, std::string name, int intervalMs, bool enabled)
    : owner_(owner), name_(std::move(name)), intervalMs_(intervalMs) {
    seq_ = Runtime::Current().Register(*this);
    SetEnabled(enabled);
}

Timer::~Timer() {
    if (Runtime::Exists()) Runtime::Current().Unregister(*this);
}

void Timer::Arm() {
    start_ = Runtime::Current().Now();
    due_ = start_ + intervalMs_ / 1000.0;
}

void Timer::SetEnabled(bool on) {
    if (on && !enabled_) Arm();
    enabled_ = on;
}

void Timer::SetInterval(int ms) {
    if (ms == intervalMs_) return;
    intervalMs_ = ms;
    if (enabled_) Arm();
}

// The next tick is the first whole interval from switching on that is still to come.
void Timer::Fire(double now) {
    const double interval = intervalMs_ / 1000.0;
    const double elapsed = std::floor((now - start_) / interval + 1e-9);
    due_ = start_ + (elapsed + 1) * interval;
    // A tick served under a window its handler opened leaves that handler running when it ends.
    struct Restore {
        Timer& timer;
        bool running;
        std::size_t depth;
        ~Restore() {
            timer.running_ = running;
            timer.modalDepth_ = depth;
        }
    } restore{*this, running_, modalDepth_};
    running_ = true;
    modalDepth_ = Runtime::Current().ModalDepth();
    if (Tick) Tick();
}

bool Timer::Armed() const {
    if (!enabled_ || intervalMs_ <= 0) return false;
    return !running_ || (ticksUnderItsModals_ && Runtime::Current().ModalDepth() > modalDepth_);
}

}  // namespace rt
