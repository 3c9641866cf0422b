/*
 * Runs an entrance each time the element is enabled. The scale read once in Awake is the rest
 * scale: OnEnable starts the tween from it, and OnDisable stops the tweens and puts it back, so an
 * interrupted entrance can't pass a half-grown scale on to the next one.
 */
#include "engine/ui/internal/UiAppear.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTween.h"

namespace engine {

void UiAppear::Register(ComponentRegistry& registry) {
    registry.Register<UiAppear>("UiAppear")
        .Field("fromScale", &UiAppear::fromScale_)
        .Field("duration", &UiAppear::duration_);
}

void UiAppear::Awake() {
    restScale_ = Object().GetTransform().LocalScale();
}

void UiAppear::OnEnable() {
    auto* tweens = GetWorld().GetSystem<TweenSystem>();
    auto* rect = Object().GetComponent<RectTransform>();
    if (!tweens || !rect)
        return;
    // Must come before PopIn, which grows the element up to the scale it has at the call. Without
    // a TweenSystem or RectTransform this is never reached.
    Object().GetTransform().SetLocalScale(restScale_);
    UiTween::PopIn(*tweens, *rect, Object().GetComponent<CanvasGroup>(), fromScale_, duration_);
}

// Hidden mid-entrance, the element must come back at rest, not half grown.
void UiAppear::OnDisable() {
    if (auto* tweens = GetWorld().GetSystem<TweenSystem>()) {
        tweens->KillTarget(&Object().GetTransform());
        if (auto* group = Object().GetComponent<CanvasGroup>()) {
            tweens->KillTarget(group);
            group->SetAlpha(1.0f);
        }
    }
    Object().GetTransform().SetLocalScale(restScale_);
}

}  // namespace engine
