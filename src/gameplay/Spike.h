#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class SpriteRenderer;
}  // namespace engine

// Spikes that come out and go back in every 4 seconds. Only `pointAttack`
// (the part tagged "Trap") kills, and it is active only while they are out.
class Spike : public engine::Component {
public:
    static constexpr float TOGGLE_INTERVAL = 4.0f;

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void SpikeAttack();

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::string imgSpike1;
    std::string imgSpike2;
    engine::Ref<engine::GameObject> pointAttack;
};
