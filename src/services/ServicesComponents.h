#pragma once

namespace engine {
class ComponentRegistry;
}

// The services module's template names: "SoundData", "SoundManager",
// "AssetSpawner", "NotifyOnDestroy" and "ConfettiBurst", with their
// authored fields under their own names.
void RegisterServicesComponents(engine::ComponentRegistry& registry);
