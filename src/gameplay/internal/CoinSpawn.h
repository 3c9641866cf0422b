#pragma once

#include "engine/runtime/Component.h"

namespace engine {
class ComponentRegistry;
}

// A coin placed by a spawner, which may hand it over at any scale: it
// shows at its natural size.
class CoinSpawn : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
};
