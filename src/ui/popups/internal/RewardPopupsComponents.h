#pragma once

namespace engine {
class ComponentRegistry;
}

// The offers, the chest and daily rewards and the world map, by type name.
void RegisterRewardPopupsComponents(engine::ComponentRegistry& registry);
