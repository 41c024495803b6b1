// Window timers: fire once when due, not re-entered, late ticks not made up but the phase kept; ties fire in
// creation order.
#pragma once

#include <cstddef>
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

    // A window that the handler itself opens (a question served in one of its yields) lets the timer tick again
    // in that window's loop; any other yield of the handler still holds its ticks.
    void SetTicksUnderItsModals(bool on) { ticksUnderItsModals_ = on; }

    std::function<void()> Tick;

    // For the loop.
    std::uint64_t Sequence() const { return seq_; }
    double Due() const { return due_; }
    // On, and not held by a handler of its own that is still running.
    bool Armed() const;
    bool IsDue(double now) const { return Armed() && now >= due_; }
    void Fire(double now);

private:
    void Arm();

    Form& owner_;
    std::string name_;
    int intervalMs_;
    bool enabled_ = false;
    bool running_ = false;
    bool ticksUnderItsModals_ = false;
    std::size_t modalDepth_ = 0;  // the modal loops open when the running handler began
    double start_ = 0;            // when it was switched on: the ticks fall on whole intervals from here
    double due_ = 0;
    std::uint64_t seq_;
};

}  // namespace rt
