#pragma once

#include "engine/runtime/Vec2.h"

namespace engine {

enum class WindowEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    Back,
    Quit,
    FocusLost,
    FocusGained,
    Resized,
    Exposed
};

// One happening of the window (Exposed: shown, restored or uncovered, so
// its picture must be drawn again), free of any SDL type. Pointer positions come
// three ways: window coordinates (as the system reports them), output pixels
// (the space of Window::Viewport(), for Camera::ScreenToWorld) and the
// letterboxed game area scaled to 0..1 (y down; outside it, below 0 or above 1).
struct WindowEvent {
    WindowEventType type = WindowEventType::Quit;
    int pointer = 0;  // 0 = the mouse / first finger
    Vec2 windowPosition{};
    Vec2 screenPosition{};
    Vec2 viewportPosition{};
    bool insideViewport = false;
    bool pressed = false;  // a pointer button is held (moves)
    int width = 0;         // Resized: the new window size
    int height = 0;
};

}  // namespace engine
