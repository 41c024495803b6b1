// The events Qt's callbacks leave for the runtime's loop: callbacks only queue, the loop serves.
#pragma once

#include <chrono>
#include <deque>
#include <optional>

#include "platform/runtime/input.h"

namespace rt::qt {

class InputQueue {
public:
    void Push(InputEvent e) { events_.push_back(std::move(e)); }
    void PushControl(InputEvent::Type type, ControlId control, int value = 0) {
        InputEvent e;
        e.type = type;
        e.control = control;
        e.value = value;
        Push(std::move(e));
    }
    void PushForm(InputEvent::Type type, FormId form) {
        InputEvent e;
        e.type = type;
        e.form = form;
        Push(std::move(e));
    }
    bool Empty() const { return events_.empty(); }
    std::optional<InputEvent> Pop() {
        if (events_.empty()) return std::nullopt;
        InputEvent e = std::move(events_.front());
        events_.pop_front();
        return e;
    }

private:
    std::deque<InputEvent> events_;
};

// Mouse moves arrive by the hundred; the game only needs to know the pointer is there.
class MoveThrottle {
public:
    bool Due() {
        auto now = std::chrono::steady_clock::now();
        if (now - last_ < std::chrono::milliseconds(30)) return false;
        last_ = now;
        return true;
    }

private:
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace rt::qt
