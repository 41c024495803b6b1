// Test fixture for the game's dialogs: looks at the screen while a modal window is still open.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <initializer_list>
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

    // A round under way: "Distribution" at 3 s, then the player asks for a consonant every two seconds
    // from 4 s on (a click that finds the letters disabled is lost), skipping the seconds given.
    void Manche(std::initializer_list<double> sauf) {
        screen().Click("JEU.Début", 3);
        for (double t = 4; t < 40; t += 2)
            if (std::find(sauf.begin(), sauf.end(), t) == sauf.end()) screen().Click("JEU.Consonne", t);
    }

private:
    std::deque<std::pair<double, std::function<void()>>> regards_;
};

}  // namespace regard
