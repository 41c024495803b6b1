// Window timers: fire once when due, never re-entered, late ticks not made up but the phase kept; ties fire in
// creation order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace rt {

class Form;

class Timer {
public:
    Timer(Form& owner, std::string name, int intervalMs, bool enabled);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& Name() const { return name_; }
    Form& Owner() const { return owner_; }
    bool Enabled() const { return enabled_; }
    // Switching on (or changing the interval of a running timer) starts a fresh period.
    void SetEnabled(bool on);
    int Interval() const { return intervalMs_; }
    void SetInterval(int ms);

    std::function<void()> Tick;

    // For the loop.
    std::uint64_t Sequence() const { return seq_; }
    double Due() const { return due_; }
    bool Running() const { return running_; }
    bool IsDue(double now) const { return enabled_ && intervalMs_ > 0 && !running_ && now >= due_; }
    void Fire(double now);

private:
    void Arm();

    Form& owner_;
    std::string name_;
    int intervalMs_;
    bool enabled_ = false;
    bool running_ = false;
    double start_ = 0;  // when it was switched on: the ticks fall on whole intervals from here
    double due_ = 0;
    std::uint64_t seq_;
};

}  // namespace rt
