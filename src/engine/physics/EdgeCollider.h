#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// An open polyline (the drawn lines). It never contains a point, so point
// queries and presses pass through it; overlaps and casts do meet it.
// Fewer than two distinct points make no shape yet, which is how a line
// starts.
class EdgeCollider : public Collider {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    int PointCount() const { return static_cast<int>(points_.size()); }
    // Local units; kept as given, including repeated points.
    void SetPoints(std::vector<Vec2> points) {
        points_ = std::move(points);
        ShapeChanged();
    }
    float EdgeRadius() const { return edgeRadius_; }
    void SetEdgeRadius(float radius) {
        edgeRadius_ = radius;
        ShapeChanged();
    }

    ColliderShape LocalShape() const override;
    std::string ShapeError() const override;
    const char* TypeName() const override { return "EdgeCollider"; }

private:
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);

    std::vector<Vec2> points_;
    float edgeRadius_ = 0.0f;
};

}  // namespace engine
