#pragma once

#include "engine/runtime/ComponentRegistry.h"
#include "game/GameComponents.h"

// The registry every fixture that loads the game's templates reads from:
// exactly the types the app registers, filled once per test program
// (registration is refused a second time).
inline engine::ComponentRegistry& GameTestRegistry() {
    static engine::ComponentRegistry registry;
    static bool filled = [] {
        RegisterGameComponents(registry);
        return true;
    }();
    (void)filled;
    return registry;
}
