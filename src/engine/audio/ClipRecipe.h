#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// How to make one named sound: mono 16-bit samples at AudioClip's rate.
// `make` must give the same samples on every call, so a clip made twice
// sounds the same.
struct ClipRecipe {
    std::string name;
    std::function<std::vector<std::int16_t>()> make;
    bool loopable = false;  // meant to repeat seamlessly
};

}  // namespace engine
