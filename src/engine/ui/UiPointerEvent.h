#pragma once

#include "engine/runtime/Vec2.h"

namespace engine {

// A pointer event on the UI, in canvas reference pixels (origin top-left, y down).
struct UiPointerEvent {
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where the press began
};

}  // namespace engine
