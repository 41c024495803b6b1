// The one random generator of the game: re-seeded from the clock, or fed by tests.
#pragma once

#include <cstdint>
#include <functional>

namespace rt {

class Random {
public:
    // Same seed, same numbers: under a virtual clock the draws are reproducible.
    void Seed(double seed);
    // Next number in [0, 1).
    double Next();
    // Tests may take over the numbers; an empty function gives them back to the generator.
    void SetSource(std::function<double()> source) { source_ = std::move(source); }

private:
    std::uint64_t state_ = 0x9E3779B97F4A7C15ull;
    std::function<double()> source_;
};

}  // namespace rt
