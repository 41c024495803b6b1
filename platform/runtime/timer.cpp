// Timer state: the next due time is one interval after switching on, or after the last tick.
#include "platform/runtime/timer.h"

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

void Timer::Arm() { due_ = Runtime::Current().Now() + intervalMs_ / 1000.0; }

void Timer::SetEnabled(bool on) {
    if (on && !enabled_) Arm();
    enabled_ = on;
}

void Timer::SetInterval(int ms) {
    if (ms == intervalMs_) return;
    intervalMs_ = ms;
    if (enabled_) Arm();
}

void Timer::Fire(double now) {
    due_ = now + intervalMs_ / 1000.0;
    running_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{running_};
    if (Tick) Tick();
}

}  // namespace rt
