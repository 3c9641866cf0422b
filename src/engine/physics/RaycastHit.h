#pragma once

#include "engine/runtime/Vec2.h"

namespace engine {

class Collider;

// The first collider met by a ray or line cast; `collider` is null on a miss.
struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;             // world units
    Vec2 normal;            // unit normal of the surface hit; zero for a point test
    float fraction = 0.0f;  // of the cast's length, 0 at its start
    float distance = 0.0f;  // world units from the start

    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
