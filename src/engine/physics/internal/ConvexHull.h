#pragma once

#include <vector>

#include "engine/runtime/Vec2.h"

namespace engine {

// Convex outlines for polygon colliders.
class ConvexHull {
public:
    // The hull of `points`, counter-clockwise, without collinear or
    // coincident points (closer than `weld`).
    static std::vector<Vec2> Of(const std::vector<Vec2>& points, float weld = 0.0025f);
    static float Area(const std::vector<Vec2>& hull);
};

}  // namespace engine
