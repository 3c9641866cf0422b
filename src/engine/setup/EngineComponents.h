#pragma once

namespace engine {

class ComponentRegistry;

// Every engine component a template can name: physics, renderers,
// skeletons and audio sources (see each module's Register*Components).
// Call once per registry, before the first template loads.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
