#pragma once

namespace engine {
class ComponentRegistry;
}

// The start-up components: "LoadingStartManager", "CheckInternet" and
// "PersistentObject". Called from RegisterServicesComponents.
void RegisterStartupComponents(engine::ComponentRegistry& registry);
