#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

// One end of a teleport pair. A timed-level character whose leg ends inside
// this trigger (tagged "Teleport") is moved to `destination`.
class Teleport : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    // Null when the level left it unset.
    engine::GameObject* GetDestination() const { return destination.Get(); }

private:
    engine::Ref<engine::GameObject> destination;
};
