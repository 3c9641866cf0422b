#pragma once

#include <vector>

#include "engine/runtime/Vec2.h"

namespace engine {

// The outline of a collider, free of any physics library: what a collider
// describes and what the physics system turns into simulation shapes.
// Points are in the collider object's local units (offset included) when a
// collider reports its shape, and in its body's frame once placed.
struct ColliderShape {
    enum class Kind { None, Circle, Polygon, Edges };

    Kind kind = Kind::None;
    std::vector<Vec2> points;  // Circle: its centre; Polygon: convex outline; Edges: an open polyline
    float radius = 0.0f;       // Circle: its radius; Edges: the thickness added around the line

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
