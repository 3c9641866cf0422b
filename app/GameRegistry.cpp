/*
 * Registers the component types on the first call; a static flag makes later calls return at once.
 */
#include "GameRegistry.h"

#include "engine/runtime/ComponentRegistry.h"
#include "game/GameComponents.h"

void GameRegistry::RegisterAll() {
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    RegisterGameComponents(engine::ComponentRegistry::Global());
}
