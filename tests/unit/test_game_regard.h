// Test fixture for the game's dialogs: looks at the screen while a modal window is still open.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

#include "tests/testkit/partie.h"

namespace regard {

// The game window shown; looks taken at given times while the program waits, its handlers still running
// (stopping the run there instead would unwind them).
class RegardTest : public testkit::GameTest {
protected:
    RegardTest() {
        ShowGameWindow();
        screen().onIdle = [this] {
            while (!regards_.empty() && screen().Now() >= regards_.front().first) {
                auto regard = std::move(regards_.front().second);
                regards_.pop_front();
                regard();
            }
        };
    }
    void TearDown() override { EXPECT_TRUE(regards_.empty()) << "a look at the screen was never taken"; }

    // Runs the look the first time the program waits at or after t; looks are added in time order.
    void A(double t, std::function<void()> regard) { regards_.emplace_back(t, std::move(regard)); }

private:
    std::deque<std::pair<double, std::function<void()>>> regards_;
};

}  // namespace regard
