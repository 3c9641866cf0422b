#pragma once

namespace engine {
class ComponentRegistry;
}

namespace KorbaltFoundation {

// The enum BannerPosition, KorbaltSDK and the base ads controllers with their
// authored fields. Call it before the game registers its controller
// subclasses (they use BaseShow…::RegisterAs, which needs the enum).
void RegisterKorbaltFoundationComponents(engine::ComponentRegistry& registry);

}  // namespace KorbaltFoundation
