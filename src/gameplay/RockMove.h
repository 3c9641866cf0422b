#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Rigidbody;
}  // namespace engine

// A rock the characters shove as they walk past (its trigger is tagged
// "RockMove"). It slides freely until it meets "Wood", where it stops for
// good and shows `pointRock`.
class RockMove : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::GameObject> pointRock;
};
