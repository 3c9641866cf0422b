#pragma once

#include "engine/runtime/Component.h"

namespace engine {
class ComponentRegistry;
}

// A coin lying in the level: the first character to touch it takes it and
// the level pays 5 more coins at the win.
class CoinBonus : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
};
