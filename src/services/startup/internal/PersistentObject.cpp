/*
 * Asks the world, in Start rather than Awake, to keep the owning object when scenes change.
 */
#include "services/startup/internal/PersistentObject.h"

#include "engine/runtime/World.h"

void PersistentObject::Start() {
    GetWorld().DontDestroyOnLoad(Object());
}
