#pragma once

namespace engine {
class ComponentRegistry;
}

// The hazards, toilets and level props with their authored fields, and the
// enums those fields use (MoveType, DirectionType, the tween EaseType). Runs
// after GenderType is registered.
void RegisterLevelPropComponents(engine::ComponentRegistry& registry);
