#pragma once

#include "engine/render/Rect.h"
#include "engine/runtime/Color.h"

namespace engine {

// What an element inherits from the elements above it on a canvas: the
// product of the canvas groups' alphas, the pressed or disabled tint of
// the widgets it sits in, whether it may be pressed, and the scroll
// viewport that clips it.
struct UiDrawState {
    int layer = 0;
    float alpha = 1.0f;
    Color tint = Color::White();
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // canvas pixels, when clipped
};

}  // namespace engine
