#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class AnimatorComponent;
class ComponentRegistry;
}  // namespace engine

// A bonus chest: a character walking into it opens it, and the win popup
// then offers the bonus reward.
class ChestBonus : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::AnimatorComponent> anim;
};
