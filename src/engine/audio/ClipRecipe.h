#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/MusicSynth.h"

namespace engine {

// How to make one named sound: mono 16-bit samples at AudioClip's rate, or
// a song that is streamed, made as it plays (long music costs a few blocks
// of memory then, not its whole length). `make` and `song` must give the
// same on every call, so a clip made twice sounds the same; a recipe has
// one of them.
struct ClipRecipe {
    std::string name;
    std::function<std::vector<std::int16_t>()> make = {};
    bool loopable = false;  // meant to repeat seamlessly
    std::function<MusicSynth::Song()> song = {};
};

}  // namespace engine
