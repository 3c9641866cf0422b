#pragma once

#include <string_view>

#include "data/GameEnums.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class AnimatorComponent;
class ComponentRegistry;
}  // namespace engine

// On each character: loses the level when its trigger meets the other
// character ("collision") or anything tagged "Trap". There is no guard
// against repeats: every such contact runs the whole sequence again, and
// when the two characters meet both receivers run it; the level-result
// listener acts on the first.
class DamageReceiver : public engine::Component {
public:
    static constexpr std::string_view REASON_COLLISION = "collision";
    static constexpr std::string_view REASON_TRAP = "Trap";

    static void Register(engine::ComponentRegistry& registry);

    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Die(GameSound cry, std::string_view reason);

    engine::Ref<engine::AnimatorComponent> anim;
};
