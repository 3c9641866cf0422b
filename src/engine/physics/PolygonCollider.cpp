/*
 * Builds the polygon outline as the offset convex hull of the points, and gives an empty shape
 * whenever ShapeError has something to say.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/physics/internal/ConvexHull.h"

namespace engine {
namespace {

constexpr float kMinimumArea = 1e-5f;

}  // namespace

ColliderShape PolygonCollider::LocalShape() const {
    if (!ShapeError().empty()) {
        return {};
    }
    ColliderShape shape{ColliderShape::Kind::Polygon, ConvexHull::Of(points_), 0};
    for (Vec2& p : shape.points) p += Offset();
    return shape;
}

std::string PolygonCollider::ShapeError() const {
    if (points_.size() < 3 || points_.size() > kMaxPoints) {
        return "needs 3 to 8 points (got " + std::to_string(points_.size()) + ")";
    }
    // Three points on one line pass the count above but leave a hull of two.
    std::vector<Vec2> hull = ConvexHull::Of(points_);
    if (hull.size() < 3 || ConvexHull::Area(hull) < kMinimumArea) {
        return "the points enclose no area";
    }
    return {};
}

}  // namespace engine
