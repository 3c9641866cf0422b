#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class Rigidbody;
}  // namespace engine

// Remembers the last character that left its trigger. It pulls nothing: the
// record is all there is.
class BlackHole : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void OnTriggerExit(engine::Collider& other) override;

    engine::GameObject* Player() const { return _player.Get(); }
    engine::Rigidbody* PlayerBody() const { return _rg.Get(); }

private:
    engine::Ref<engine::GameObject> _player;
    engine::Ref<engine::Rigidbody> _rg;
};
