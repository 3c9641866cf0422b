#pragma once

#include "engine/runtime/Vec2.h"

namespace engine {

// Something drawn above the world (the UI) that sees each press before the
// colliders do. A press it takes never reaches the world: its drag and
// release come back here, wherever the pointer goes. Positions are window
// pixels, as pushed into the InputSystem.
class PointerInterceptor {
public:
    virtual ~PointerInterceptor() = default;

    // True takes the press.
    virtual bool InterceptPress(Vec2 screenPosition) = 0;
    // Once per frame while a taken press is held, as the world's drag is.
    virtual void InterceptedDrag(Vec2 screenPosition) = 0;
    virtual void InterceptedRelease(Vec2 screenPosition) = 0;
};

}  // namespace engine
