#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class ComponentRegistry;
}  // namespace engine

// Gives the button on its object the click sound. On an object without a
// button it does nothing.
class ButtonClickSound : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> btn;
    engine::UiEvent<>::Handle subscription_ = 0;
};
