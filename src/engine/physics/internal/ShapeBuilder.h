#pragma once

#include <vector>

#include "engine/physics/ColliderShape.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

// Turns a shape in a body's frame into Box2D fixtures on that body. Shapes
// Box2D would refuse (a point-sized circle, a polygon without area, an edge
// shorter than its tolerance) make no fixture instead of tripping its asserts.
class ShapeBuilder {
public:
    static std::vector<b2Fixture*> Build(b2Body& body, const ColliderShape& shape,
                                         const b2FixtureDef& settings);
    // Adds the edges of `shape.points[first...]` to a polyline whose last
    // kept point is `from` (a line being drawn grows at its end only).
    static void ExtendEdges(b2Body& body, const ColliderShape& shape, std::size_t first, Vec2 from,
                            const b2FixtureDef& settings, std::vector<b2Fixture*>& fixtures);
};

}  // namespace engine
