#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/audio/ClipReader.h"

namespace engine {

// Up to `frames` frames of a mono clip, read `block` at a time as a device
// asks for them; fewer when a clip that does not loop ends first.
inline std::vector<std::int16_t> ReadInBlocks(ClipReader& reader, std::size_t frames, std::size_t block,
                                              bool loop) {
    std::vector<std::int16_t> out(frames);
    std::size_t done = 0;
    while (done < frames) {
        const std::size_t n = reader.Read(out.data() + done, std::min(block, frames - done), loop);
        if (n == 0)
            break;
        done += n;
    }
    out.resize(done);
    return out;
}

}  // namespace engine
