// The game's random generator: splitmix64, seeded from the bits of a time in seconds.
#include "platform/runtime/random.h"

#include <bit>

namespace rt {

void Random::Seed(double seed) { state_ = std::bit_cast<std::uint64_t>(seed) ^ 0x9E3779B97F4A7C15ull; }

double Random::Next() {
    if (source_) return source_();
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace rt
