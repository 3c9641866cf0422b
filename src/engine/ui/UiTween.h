#pragma once

#include "engine/runtime/Vec2.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class RectTransform;
class TweenSystem;
class UiGraphic;
class UiImage;

// Tweens of UI values on a TweenSystem. Each tween dies with the component
// it animates and is its KillTarget target; ease and timing are the
// system's defaults until the returned handle changes them.
class UiTween {
public:
    static Tween AnchorPosTo(TweenSystem& tweens, RectTransform& rect, Vec2 to, float duration);
    // The object's local scale, about the element's pivot.
    static Tween ScaleTo(TweenSystem& tweens, RectTransform& rect, float to, float duration);
    static Tween FillTo(TweenSystem& tweens, UiImage& image, float to, float duration);
    static Tween FadeTo(TweenSystem& tweens, CanvasGroup& group, float to, float duration);
    // The graphic's own colour alpha.
    static Tween FadeTo(TweenSystem& tweens, UiGraphic& graphic, float to, float duration);

    // A popup's entrance on real time (it plays while the game is paused):
    // from `fromScale` up to its scale with a slight overshoot, and, with a
    // group, from transparent to opaque.
    static void PopIn(TweenSystem& tweens, RectTransform& rect, CanvasGroup* group, float fromScale = 0.7f,
                      float duration = 0.32f);
};

}  // namespace engine
