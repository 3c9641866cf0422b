#pragma once

#include "engine/runtime/Vec2.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

// What the pointer probe found under the finger.
struct ContactInfo {
    bool contacted = false;
    engine::Vec2 point;                    // world units
    engine::Collider* collider = nullptr;  // valid for the frame of the probe
    engine::Transform* transform = nullptr;
};
