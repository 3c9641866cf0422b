#pragma once

namespace engine {
class ComponentRegistry;
}

// The gameplay components with their authored fields, and the game enums
// their fields use (GenderType, CharacterType), for templates.
// Also registers the layers the level assets name ("Player", "Toilet",
// "Obstacle"), which must exist before the first template loads.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);
