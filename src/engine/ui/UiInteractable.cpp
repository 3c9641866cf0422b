/*
 * Follows one press on a widget from start to finish and decides whether it was a click. Press and
 * drag update whether the pointer is inside and shrink or restore the widget to match; release
 * ends the press, tests for a click, starts the bounce back and calls OnUiClick last. Cancel and
 * disable go through the same EndPress but never click.
 */
#include "engine/ui/UiInteractable.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float kReleaseBounce = 0.14f;  // seconds back to rest size
}

bool UiInteractable::IsInteractable() const {
    if (!interactable_ || !IsActiveAndEnabled() || IsDestroyRequested())
        return false;
    // The walk starts at the widget's own object, so a group on it counts too; disabled groups are
    // ignored.
    for (const GameObject* o = &Object(); o; o = o->Parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->Interactable())
            return false;
    }
    return true;
}

Color UiInteractable::CurrentTint(bool groupsAllow) const {
    if (!interactable_ || !groupsAllow)
        return disabledTint_;
    return pressed_ && inside_ ? pressedTint_ : Color::White();
}

bool UiInteractable::Inside(Vec2 canvasPoint) const {
    const auto* rect = Object().GetComponent<RectTransform>();
    return rect && rect->Contains(canvasPoint);
}

void UiInteractable::OnUiPress(const UiPointerEvent& event) {
    if (!IsInteractable())
        return;
    pressed_ = true;
    inside_ = Inside(event.position);
    ShowPressed(inside_);
}

void UiInteractable::OnUiDrag(const UiPointerEvent& event) {
    if (!pressed_)
        return;
    inside_ = Inside(event.position);
    ShowPressed(inside_);
}

void UiInteractable::OnUiRelease(const UiPointerEvent& event) {
    if (!pressed_)
        return;
    // Saved first because EndPress clears shrunk_, and only a widget that was visibly shrunk
    // should bounce.
    bool wasShrunk = shrunk_;
    EndPress();
    // Judged at rest size, before the spring-back starts.
    bool click = IsInteractable() && Inside(event.position);
    if (wasShrunk)
        SpringBack();
    // Called last, when the press state is already cleared, so the click code sees a widget that
    // is no longer pressed.
    if (click)
        OnUiClick();
}

void UiInteractable::EndPress() {
    pressed_ = false;
    inside_ = false;
    ShowPressed(false);
}

void UiInteractable::ShowPressed(bool pressed) {
    // Every drag calls this, so an unchanged state must do nothing; otherwise the shrink would
    // compound, 0.94 and then 0.8836.
    if (pressed == shrunk_ || pressedScale_ == 1.0f)
        return;
    shrunk_ = pressed;
    Transform& transform = Object().GetTransform();
    auto* tweens = GetWorld().GetSystem<TweenSystem>();
    if (tweens)
        tweens->KillTarget(&transform);
    if (pressed) {
        restScale_ = transform.LocalScale();
        transform.SetLocalScale(restScale_ * pressedScale_);
        return;
    }
    transform.SetLocalScale(restScale_);
}

void UiInteractable::SpringBack() {
    auto* tweens = GetWorld().GetSystem<TweenSystem>();
    if (!tweens || !IsActiveAndEnabled())
        return;
    Transform& transform = Object().GetTransform();
    // EndPress has already restored the rest scale, so the shrunk size is set again as the start
    // of the bounce.
    transform.SetLocalScale(restScale_ * pressedScale_);
    tweens->ScaleTo(transform, restScale_, kReleaseBounce).SetEase(EaseType::OutBack).SetUpdateRealtime();
}

}  // namespace engine
