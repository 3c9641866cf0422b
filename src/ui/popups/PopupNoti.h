#pragma once

#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
class UiText;
}  // namespace engine

// A short notice ("Coming soon...", a locked mode). Others show it by
// activating its object and writing Txt(); it hides itself after about a
// second (it counts its two seconds down twice a frame). Shown again while
// visible it keeps the time it has left.
//
// The first notice created is S_instance(); later ones stay unregistered.
// A notice authored hidden has not been created yet (no Awake), so
// S_instance() also finds, and registers, the first one the current world
// holds, shown or not.
class PopupNoti : public engine::Component {
public:
    static constexpr float kCloseSeconds = 2.0f;

    static PopupNoti* S_instance();
    static void Register(engine::ComponentRegistry& registry);

    // Activates the notice with `text`.
    void Show(const std::string& text);
    engine::UiText* Txt() const { return txt.Get(); }
    float CurClose() const { return curClose; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    inline static engine::Ref<PopupNoti> s_instance;

    engine::Ref<engine::UiText> txt;
    float curClose = kCloseSeconds;
};
