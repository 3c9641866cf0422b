#pragma once

namespace engine {
class ComponentRegistry;
}

// The level-flow components with their authored fields, for templates.
// LevelObj is registered by RegisterGameplayComponents (its character list
// names a gameplay type).
void RegisterLevelComponents(engine::ComponentRegistry& registry);
