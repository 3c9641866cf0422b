/*
 * Keeps its own object across scene loads, from Start onwards.
 */
#include "services/PersistentObject.h"

#include "engine/runtime/World.h"

void PersistentObject::Start() {
    GetWorld().DontDestroyOnLoad(Object());
}
