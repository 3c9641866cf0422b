#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
}  // namespace engine

// The close button of the no-connection notice: a click hides the notice.
class ButtonExit : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();

    engine::Ref<engine::Button> btn;
    engine::Ref<engine::GameObject> popupNoInternet;
    engine::UiEvent<>::Handle subscription_ = 0;
};
