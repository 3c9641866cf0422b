#pragma once

#include <array>
#include <cstdint>

#include "engine/runtime/Layers.h"

namespace engine {

// Which layers meet: a pair of layers that does not interact neither
// collides nor reports trigger contacts. Every pair interacts by default.
// Queries ignore the matrix; they take their own layer mask.
class CollisionMatrix {
public:
    CollisionMatrix() { rows_.fill(Layers::kAll); }

    bool Interacts(int layerA, int layerB) const;
    // A layer number outside 0..31 is refused with an error.
    void SetInteracts(int layerA, int layerB, bool interacts);

private:
    std::array<std::uint32_t, Layers::kMaxLayers> rows_;
};

}  // namespace engine
