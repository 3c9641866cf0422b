/*
 * Builds the box's local polygon from its size and offset, and explains a size that makes no box.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::LocalShape() const {
    if (size_.x <= 0 || size_.y <= 0) {
        return {};
    }
    Vec2 h = size_ * 0.5f;
    Vec2 c = Offset();
    // Size 2 x 4 at offset (1, 0) gives (0, -2), (2, -2), (2, 2), (0, 2).
    return {ColliderShape::Kind::Polygon,
            {c + Vec2{-h.x, -h.y}, c + Vec2{h.x, -h.y}, c + h, c + Vec2{-h.x, h.y}},
            0};
}

std::string BoxCollider::ShapeError() const {
    if (size_.x > 0 && size_.y > 0) {
        return {};
    }
    return "size must be above 0 (got " + std::to_string(size_.x) + " x " + std::to_string(size_.y) + ")";
}

}  // namespace engine
