/*
 * Ready-made animations for UI components, built on the tween system. Most wrap a getter and a
 * setter of one component and name that component as both link and target, so KillTarget can find
 * the tween by its address. The tween is returned for the caller to adjust further, except by
 * PopIn, which configures and starts its own.
 */
#include "engine/ui/UiTween.h"

#include "engine/runtime/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

namespace engine {

namespace {
constexpr float kFadeShare = 0.6f;  // the fade is over before the overshoot settles
}

Tween UiTween::AnchorPosTo(TweenSystem& tweens, RectTransform& rect, Vec2 to, float duration) {
    // The lambdas hold the component by reference, so it must still exist whenever they are
    // called.
    return tweens
        .Vec2To([&rect] { return rect.AnchoredPosition(); }, [&rect](Vec2 v) { rect.SetAnchoredPosition(v); },
                to, duration)
        .SetLink(rect)
        .SetTarget(&rect);
}

Tween UiTween::ScaleTo(TweenSystem& tweens, RectTransform& rect, float to, float duration) {
    // This animates the object's Transform, the same scale that a pressed widget changes.
    return tweens.ScaleTo(rect.Object().GetTransform(), to, duration);
}

Tween UiTween::FillTo(TweenSystem& tweens, UiImage& image, float to, float duration) {
    // SetFillAmount clamps, so an ease that overshoots to 1.1 still shows a full image.
    return tweens
        .FloatTo([&image] { return image.FillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, to,
                 duration)
        .SetLink(image)
        .SetTarget(&image);
}

Tween UiTween::FadeTo(TweenSystem& tweens, CanvasGroup& group, float to, float duration) {
    return tweens
        .FloatTo([&group] { return group.Alpha(); }, [&group](float v) { group.SetAlpha(v); }, to, duration)
        .SetLink(group)
        .SetTarget(&group);
}

Tween UiTween::FadeTo(TweenSystem& tweens, UiGraphic& graphic, float to, float duration) {
    return tweens
        .AlphaTo([&graphic] { return graphic.GetColor(); }, [&graphic](Color c) { graphic.SetColor(c); }, to,
                 duration)
        .SetLink(graphic)
        .SetTarget(&graphic);
}

void UiTween::PopIn(TweenSystem& tweens, RectTransform& rect, CanvasGroup* group, float fromScale,
                    float duration) {
    Transform& transform = rect.Object().GetTransform();
    tweens.KillTarget(&transform);
    Vec2 rest = transform.LocalScale();
    // Applied at once, so the element is never shown at full size before the tween's first step.
    transform.SetLocalScale(rest * fromScale);
    tweens.ScaleTo(transform, rest, duration).SetEase(EaseType::OutBack).SetUpdateRealtime();
    if (group) {
        // A fade still running on the group would fight the new one over its alpha.
        tweens.KillTarget(group);
        group->SetAlpha(0.0f);
        // With a duration of 0.5 seconds the fade takes 0.3.
        FadeTo(tweens, *group, 1.0f, duration * kFadeShare).SetUpdateRealtime();
    }
}

}  // namespace engine
