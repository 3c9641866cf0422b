#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A convex polygon of 3 to 8 points in the object's local units. Points that
// are not convex are replaced by their hull.
class PolygonCollider : public Collider {
public:
    static constexpr std::size_t kMaxPoints = 8;

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points) {
        points_ = std::move(points);
        ShapeChanged();
    }

    ColliderShape LocalShape() const override;
    std::string ShapeError() const override;
    const char* TypeName() const override { return "PolygonCollider"; }

private:
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);

    std::vector<Vec2> points_;
};

}  // namespace engine
