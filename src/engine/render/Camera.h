#pragma once

#include "engine/render/Rect.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// The orthographic world camera of a portrait game. World y points up;
// screen pixels have y down. `OrthographicSize` is half the view height in
// world units; the view width follows from the aspect (9:16 by default).
class Camera {
public:
    static constexpr float kPortraitAspect = 9.0f / 16.0f;

    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight);
    float Aspect() const { return aspect_; }
    void SetAspect(float widthOverHeight);
    Vec2 Position() const { return position_; }
    void SetPosition(Vec2 position) { position_ = position; }

    // The visible world area: height 2 × orthographic size, width × aspect.
    Vec2 ViewSize() const { return {2.0f * orthographicSize_ * aspect_, 2.0f * orthographicSize_}; }
    // Pixels per world unit when the view fills `viewport` vertically.
    float PixelsPerUnit(const Rect& viewport) const;

    Vec2 WorldToScreen(Vec2 world, const Rect& viewport) const;
    Vec2 ScreenToWorld(Vec2 screen, const Rect& viewport) const;

    bool operator==(const Camera&) const = default;

private:
    float orthographicSize_ = 5.0f;
    float aspect_ = kPortraitAspect;
    Vec2 position_{};
};

}  // namespace engine
