/*
 * Describes the circle as one point, its centre, plus a radius, or as an empty shape when the
 * radius is not above 0.
 */
#include "engine/physics/CircleCollider.h"

namespace engine {

ColliderShape CircleCollider::LocalShape() const {
    if (radius_ <= 0) {
        return {};
    }
    return {ColliderShape::Kind::Circle, {Offset()}, radius_};
}

std::string CircleCollider::ShapeError() const {
    return radius_ > 0 ? std::string() : "radius must be above 0 (got " + std::to_string(radius_) + ")";
}

}  // namespace engine
