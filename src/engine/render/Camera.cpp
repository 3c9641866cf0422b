/*
 * Converts between world units and viewport pixels with one scale for both axes, taken from the
 * viewport's height; the aspect plays no part in it. The two conversions undo each other, so a
 * change to the sign or centre in one must be matched in the other.
 */
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

namespace {
// A zero-sized view would divide by zero in every conversion.
constexpr float kMinimumSize = 1e-4f;
}  // namespace

void Camera::SetOrthographicSize(float halfHeight) {
    orthographicSize_ = std::max(halfHeight, kMinimumSize);
}

void Camera::SetAspect(float widthOverHeight) {
    aspect_ = std::max(widthOverHeight, kMinimumSize);
}

float Camera::PixelsPerUnit(const Rect& viewport) const {
    // With the default half height of 5, a viewport 1920 pixels high gives 192 pixels per unit.
    return viewport.h / (2.0f * orthographicSize_);
}

Vec2 Camera::WorldToScreen(Vec2 world, const Rect& viewport) const {
    float ppu = PixelsPerUnit(viewport);
    Vec2 center = viewport.Center();
    return {center.x + (world.x - position_.x) * ppu, center.y - (world.y - position_.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen, const Rect& viewport) const {
    float ppu = PixelsPerUnit(viewport);
    // A viewport without height leaves no scale to divide by, so every point maps to the camera's
    // position.
    if (ppu <= 0.0f) {
        return position_;
    }
    Vec2 center = viewport.Center();
    return {position_.x + (screen.x - center.x) / ppu, position_.y - (screen.y - center.y) / ppu};
}

}  // namespace engine
