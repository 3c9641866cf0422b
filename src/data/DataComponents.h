#pragma once

namespace engine {
class ComponentRegistry;
}

// The data module's template names: "PlayerDataManager" (no authored fields).
void RegisterDataComponents(engine::ComponentRegistry& registry);
// The shared enumerations of GameEnums.h by their value names, for every
// module's authored fields. Register once, before any component using them.
void RegisterGameEnums(engine::ComponentRegistry& registry);
