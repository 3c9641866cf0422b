/*
 * Registers the start-up components in the given registry, PersistentObject directly and the other
 * two through their own Register functions.
 */
#include "services/StartupComponents.h"

#include "engine/runtime/ComponentRegistry.h"
#include "services/CheckInternet.h"
#include "services/LoadingStartManager.h"
#include "services/PersistentObject.h"

void RegisterStartupComponents(engine::ComponentRegistry& registry) {
    LoadingStartManager::Register(registry);
    CheckInternet::Register(registry);
    registry.Register<PersistentObject>("PersistentObject");
}
