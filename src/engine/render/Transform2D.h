#pragma once

#include "engine/runtime/Affine2.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// The local placement of one draw command: flip, then scale, then rotation
// (degrees, counter-clockwise with y up), then position.
struct Transform2D {
    Vec2 position{};
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;

    bool operator==(const Transform2D&) const = default;

    Affine2 ToAffine() const {
        Vec2 s{flipX ? -scale.x : scale.x, flipY ? -scale.y : scale.y};
        return Affine2::Translation(position).Then(Affine2::Rotation(rotation)).Then(Affine2::Scale(s));
    }
};

}  // namespace engine
