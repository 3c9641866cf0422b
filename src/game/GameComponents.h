#pragma once

namespace engine {
class ComponentRegistry;
}

// Every component type, enum and layer the game's content names, the
// engine's and the game's, registered module by module, lowest first. The
// one list: the app fills the global registry with it once per process, and
// every test fixture that loads the game's templates fills its own with it,
// so a test knows exactly the types the game knows. Calling it twice on one
// registry is refused, type by type, as any double registration is.
void RegisterGameComponents(engine::ComponentRegistry& registry);
