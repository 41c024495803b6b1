// Fuzz target: the sound player's reading of RIFF WAVE bytes, as the Qt backend links it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/qt/sound.h"

// Whatever it accepts must be playable as it stands: a sane rate and samples inside the given bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> octets(data, size);
    const auto pcm = rt::qt::ParseWave(octets);
    if (!pcm) return 0;
    const bool dedans = pcm->samples.data() >= data && pcm->samples.data() + pcm->samples.size() <= data + size;
    if (pcm->rate <= 0 || pcm->rate > 192000 || pcm->samples.empty() || !dedans) std::abort();
    return 0;
}
