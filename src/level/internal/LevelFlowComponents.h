#pragma once

namespace engine {
class ComponentRegistry;
}

// The components of the level flow (loading, result, camera holder) with
// their authored fields; called from RegisterLevelComponents.
void RegisterLevelFlowComponents(engine::ComponentRegistry& registry);
