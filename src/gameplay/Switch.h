#pragma once

#include <string>

#include "data/GameEnums.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class SpriteRenderer;
}  // namespace engine

// A floor switch: the first character to step on it (either one) opens its
// door, which shrinks away across by 0.15 of its scale per physics step and
// is switched off once nothing of it is left.
class Switch : public engine::Component {
public:
    static constexpr float DOOR_SHRINK_PER_STEP = 0.15f;

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void FixedUpdate() override;

    bool IsOpen() const { return isOpen; }
    engine::GameObject* Door() const { return door.Get(); }

private:
    engine::Ref<engine::GameObject> door;
    std::string spriteActive;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    GenderType genderType = GenderType::OTHER;  // kept for the levels; either character opens it
    bool isOpen = false;
    float _x = 0.0f;
};
