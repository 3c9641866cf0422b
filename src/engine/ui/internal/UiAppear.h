#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class ComponentRegistry;

// Plays UiTween::PopIn on its element every time the object is shown, with
// the object's CanvasGroup when it has one. Put on a popup's panel. A world
// without a TweenSystem shows the element at once.
class UiAppear : public Component {
public:
    static void Register(ComponentRegistry& registry);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float fromScale_ = 0.7f;
    float duration_ = 0.32f;
    Vec2 restScale_{1.0f, 1.0f};
};

}  // namespace engine
