#pragma once

#include <vector>

#include "engine/runtime/Vec2.h"

namespace engine {

// Outlines of the round shapes as point lists (counter-clockwise, y up),
// so every filled shape is drawn, transformed and sliced the same way.
class ShapePoints {
public:
    static std::vector<Vec2> Ellipse(Vec2 center, Vec2 radii, int segments);
    static std::vector<Vec2> RoundedRect(Vec2 center, Vec2 size, float radius, int cornerSegments);
    // Enough segments for a circle of this radius in pixels to look round.
    static int SegmentsFor(float radiusPixels);
};

}  // namespace engine
