#pragma once

#include <cstdint>

#include "gameplay/internal/ContactInfo.h"

namespace engine {
class World;
}

// Asks the physics world what lies under the finger: the oldest collider at
// the pointer's world position within a layer mask. Holds no state of its own.
class RaycastDetector {
public:
    explicit RaycastDetector(engine::World* world = nullptr) : world_(world) {}

    ContactInfo RayCastCross(std::uint32_t layerMask) const;

private:
    engine::World* world_;
};
