#pragma once

#include <cmath>

#include "engine/runtime/Vec2.h"

namespace engine {

// A 2D affine map from a bone's space to its parent's (or the skeleton's):
// p' = (a·x + c·y + tx, b·x + d·y + ty). Kept here so the rig has no
// dependency on the renderer.
struct BoneTransform {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // Applies `inner` first, then this.
    constexpr BoneTransform Then(const BoneTransform& inner) const {
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,
                a * inner.c + c * inner.d, b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // How much a unit length grows on average; stroke widths scale by it.
    float MeanScale() const { return std::sqrt(std::fabs(a * d - b * c)); }

    // Scale first, then rotation (degrees, counter-clockwise), then translation.
    static BoneTransform FromPose(Vec2 position, float degrees, Vec2 scale) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r);
        float sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
};

}  // namespace engine
