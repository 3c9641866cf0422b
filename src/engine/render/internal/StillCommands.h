#pragma once

#include <vector>

#include "engine/render/DrawCommand.h"

namespace engine {

// Pairs the commands of a frame with those of the frame before: matched from
// the bottom and from the top, so a command that comes or goes in the middle
// (a particle, a line being drawn) leaves the others still. Lists of one
// length are compared place by place.
class StillCommands {
public:
    struct Match {
        std::vector<bool> now;     // for each command of the frame
        std::vector<bool> before;  // for each command of the frame before
    };

    static Match Find(const std::vector<DrawCommand>& now, const std::vector<DrawCommand>& before);
};

}  // namespace engine
