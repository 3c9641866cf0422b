#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/Vec2.h"

namespace engine {

// Splits a simple polygon (convex or concave, either winding) into
// triangles by ear clipping. Quadratic, so sprites triangulate once at load.
class Triangulator {
public:
    // Index triples into `points`; empty for fewer than three points.
    static std::vector<std::uint16_t> Triangulate(const std::vector<Vec2>& points);
    static bool IsConvex(const std::vector<Vec2>& points);
    // Positive when the points go counter-clockwise with y up.
    static float SignedArea(const std::vector<Vec2>& points);
};

}  // namespace engine
