#pragma once

#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"

namespace engine {
class ComponentRegistry;
class RectTransform;
class Toggle;
class UiImage;
}  // namespace engine

// The sliding on/off switch of a settings row, on the toggle's object: the
// handle rests where it was authored (`handlePosition`, the off side) and
// slides to the mirrored point when the toggle turns on, in 0.4 s with an
// in-out-back overshoot (real time, so it moves while the game is paused).
// The colour fields are captured and authored but not applied.
class SwitchToogle : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.4f;

    static void Register(engine::ComponentRegistry& registry);

    void OnSwitch(bool on);

    void Awake() override;
    void OnDestroy() override;

    engine::Vec2 HandlePosition() const { return handlePosition; }

private:
    engine::Ref<engine::RectTransform> uiHandleRectTransform;
    engine::Color backgroundActiveColor = engine::Color::White();
    engine::Color handleActiveColor = engine::Color::White();
    engine::Ref<engine::UiImage> backgroundImage;
    engine::Ref<engine::UiImage> handleImage;
    engine::Color backgroundDefaultColor = engine::Color::White();
    engine::Color handleDefaultColor = engine::Color::White();
    engine::Ref<engine::Toggle> toggle;
    engine::Vec2 handlePosition{};
};
