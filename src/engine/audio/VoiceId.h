#pragma once

#include <cstdint>

namespace engine {

// One sound playing on a backend: a channel and the generation of that
// channel, so an id kept after its sound ended never reaches the next sound
// played on the same channel.
struct VoiceId {
    int channel = -1;
    std::uint32_t generation = 0;

    bool Valid() const { return channel >= 0; }
    bool operator==(const VoiceId&) const = default;
};

}  // namespace engine
