/*
 * Builds the edge outline from the stored points, shifted by the offset.
 */
#include "engine/physics/EdgeCollider.h"

namespace engine {

ColliderShape EdgeCollider::LocalShape() const {
    if (points_.size() < 2 || edgeRadius_ < 0) {
        return {};
    }
    ColliderShape shape{ColliderShape::Kind::Edges, points_, edgeRadius_};
    for (Vec2& p : shape.points) p += Offset();
    return shape;
}

// Too few points give an empty shape but no error text, unlike a negative radius.
std::string EdgeCollider::ShapeError() const {
    return edgeRadius_ >= 0 ? std::string()
                            : "edge radius must not be negative (got " + std::to_string(edgeRadius_) + ")";
}

}  // namespace engine
