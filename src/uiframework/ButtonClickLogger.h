#pragma once

#include <string_view>

#include "data/GameEnums.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Button;
class ComponentRegistry;
}  // namespace engine

// Reports every click of the button on its object as "button_click", with
// the button object's name and the screen it belongs to (`_screenNameType`,
// authored). On an object without a button it does nothing.
class ButtonClickLogger : public engine::Component {
public:
    // Also registers ScreenNameType for the authored field, unless done already.
    static void Register(engine::ComponentRegistry& registry);
    // "UI_GAMEPLAY" for ScreenNameType::UI_GAMEPLAY; "" for an unlisted value.
    static std::string_view ScreenName(ScreenNameType type);

    void SetScreenNameType(ScreenNameType type) { _screenNameType = type; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();

    engine::Ref<engine::Button> btn;
    ScreenNameType _screenNameType = ScreenNameType::UI_GAMEHOME;
    engine::UiEvent<>::Handle subscription_ = 0;
};
