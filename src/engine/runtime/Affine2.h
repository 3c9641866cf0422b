#pragma once

#include <cmath>

#include "engine/runtime/Vec2.h"

namespace engine {

// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    bool operator==(const Affine2&) const = default;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }

    // (this ∘ inner): applies `inner` first.
    constexpr Affine2 Then(const Affine2& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // The map back; only for maps whose determinant is not 0.
    constexpr Affine2 Inverse() const {
        const float k = 1.0f / Determinant();
        const Affine2 back{d * k, -b * k, -c * k, a * k, 0.0f, 0.0f};
        const Vec2 t = back.ApplyVector({tx, ty});
        return {back.a, back.b, back.c, back.d, -t.x, -t.y};
    }
    // The mean stretch of a unit length, for widths and text sizes.
    float MeanScale() const { return std::sqrt(std::fabs(Determinant())); }

    static constexpr Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Scale first, then rotation (degrees, counter-clockwise), then translation.
    static Affine2 FromPose(Vec2 position, float degrees, Vec2 scale) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r);
        float sn = std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    static Affine2 Rotation(float degrees) {
        float r = degrees * 3.14159265358979f / 180.0f;
        float cs = std::cos(r);
        float sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace engine
