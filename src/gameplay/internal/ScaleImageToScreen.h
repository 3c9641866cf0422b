#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"

namespace engine {
class ComponentRegistry;
class SpriteRenderer;
}  // namespace engine

// Grows the background sprite to cover the main camera's view, with a
// margin of 0.2 of scale so no edge shows on any aspect.
class ScaleImageToScreen : public engine::Component {
public:
    static constexpr float MARGIN = 0.2f;

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;

private:
    engine::Vec2 SpriteWorldSize() const;

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};
