#pragma once

#include "engine/runtime/Vec2.h"

namespace engine {

// An axis-aligned rectangle in pixels (origin top-left, y down) or any other
// unit its owner names.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;

    constexpr bool operator==(const Rect&) const = default;

    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    constexpr Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }

    // The largest rectangle of the given aspect (width / height) centred in a
    // width × height area; the rest of the area is the letterbox.
    static constexpr Rect Letterbox(float width, float height, float aspect) {
        if (width <= 0.0f || height <= 0.0f || aspect <= 0.0f) {
            return {};
        }
        float w = width;
        float h = width / aspect;
        if (h > height) {
            h = height;
            w = height * aspect;
        }
        return {(width - w) * 0.5f, (height - h) * 0.5f, w, h};
    }
};

}  // namespace engine
