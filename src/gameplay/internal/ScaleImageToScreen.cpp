/*
 * Sets a uniform scale on the assigned sprite once, in Awake, from the ratio of the camera's view
 * to the sprite's drawn size. A missing renderer, a missing view or a sprite without size is
 * logged and leaves the scale untouched.
 */
#include "gameplay/internal/ScaleImageToScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"
#include "gameplay/WorldView.h"

void ScaleImageToScreen::Register(engine::ComponentRegistry& registry) {
    registry.Register<ScaleImageToScreen>("ScaleImageToScreen")
        .Field("spriteRenderer", &ScaleImageToScreen::spriteRenderer);
}

void ScaleImageToScreen::Awake() {
    if (!spriteRenderer) {
        engine::Log::Error("SpriteRenderer is not assigned.");
        return;
    }
    const WorldView* view = GetWorld().GetSystem<WorldView>();
    // This check also covers SpriteWorldSize, which uses the view's atlas without testing for
    // null.
    if (!view) {
        engine::Log::Error("ScaleImageToScreen " + Object().Name() +
                           ": the world has no WorldView (camera), not scaled");
        return;
    }
    engine::Vec2 screen = view->MainCamera().ViewSize();
    engine::Vec2 sprite = SpriteWorldSize();
    // A zero size would make the divisions below meaningless.
    if (sprite.x <= 0.0f || sprite.y <= 0.0f) {
        engine::Log::Warning("ScaleImageToScreen " + Object().Name() + ": sprite \"" +
                             spriteRenderer->Sprite() + "\" has no size, not scaled");
        return;
    }
    // The smaller ratio is used for both axes, which keeps the aspect. Ratios of 1.125 and 1.25
    // give 1.125 + 0.2 = 1.325.
    float s = std::min(screen.x / sprite.x, screen.y / sprite.y) + MARGIN;
    spriteRenderer->GetTransform().SetLocalScale({s, s});
}

// The drawn size in world units at the current scale.
engine::Vec2 ScaleImageToScreen::SpriteWorldSize() const {
    engine::Vec2 local = spriteRenderer->Size();
    // A renderer size of zero on both axes means the size is taken from the atlas entry instead.
    if (local.x == 0.0f && local.y == 0.0f) {
        const WorldView* view = GetWorld().GetSystem<WorldView>();
        local = view->Atlas().Find(spriteRenderer->Sprite()).Size();
    }
    engine::Vec2 scale = spriteRenderer->GetTransform().LossyScale();
    // A mirrored sprite has a negative scale, so the absolute value keeps its size positive.
    return {local.x * std::fabs(scale.x), local.y * std::fabs(scale.y)};
}
