/*
 * Enters the start-up component types in the registry: PersistentObject, which has no fields,
 * directly by name, the others through their own Register.
 */
#include "services/startup/StartupComponents.h"

#include "engine/runtime/ComponentRegistry.h"
#include "services/startup/LoadingStartManager.h"
#include "services/startup/internal/CheckInternet.h"
#include "services/startup/internal/PersistentObject.h"

void RegisterStartupComponents(engine::ComponentRegistry& registry) {
    LoadingStartManager::Register(registry);
    CheckInternet::Register(registry);
    registry.Register<PersistentObject>("PersistentObject");
}
