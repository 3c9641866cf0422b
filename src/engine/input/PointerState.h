#pragma once

#include "engine/runtime/Vec2.h"

namespace engine {

// The primary pointer (a finger or the left mouse button) as of this frame.
// The frame flags hold from the start of one frame to the start of the next.
struct PointerState {
    bool pressedThisFrame = false;
    bool held = false;
    bool releasedThisFrame = false;
    Vec2 screenPosition;  // window pixels
    Vec2 worldPosition;   // through the main camera
};

}  // namespace engine
