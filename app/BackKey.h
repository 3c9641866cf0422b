#pragma once

namespace engine {
class World;
}

// Esc on a desktop, as the back button on a phone: closes the popup on top
// through its own close button, so exactly what a click would do happens.
// A popup without one (the win and lose popups) and the full screens ignore it.
class BackKey {
public:
    // True when a popup's close button was pressed.
    static bool Press(engine::World& world);
};
