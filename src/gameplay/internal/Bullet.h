#pragma once

#include "engine/runtime/Component.h"

namespace engine {
class ComponentRegistry;
}

// A volcano's shot: gone on the first wall or character it meets. Whether a
// character dies of it is the character's business (the shot is tagged "Trap").
class Bullet : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void OnTriggerEnter(engine::Collider& other) override;
};
