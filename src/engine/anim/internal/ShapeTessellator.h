#pragma once

#include <vector>

#include "engine/runtime/Vec2.h"

namespace engine {

// Turns round shapes into outlines (counter-clockwise) once, when content is
// loaded, so posing a skeleton only has to transform points.
class ShapeTessellator {
public:
    static constexpr int kEllipseSegments = 32;
    static constexpr int kCornerSegments = 6;

    // `rotation` in degrees, counter-clockwise, about the centre.
    static std::vector<Vec2> Ellipse(Vec2 center, Vec2 radii, float rotation);
    // `radius` is clamped to half the shorter side.
    static std::vector<Vec2> RoundedRect(Vec2 center, Vec2 size, float radius, float rotation);

private:
    static void RotateAbout(std::vector<Vec2>& points, Vec2 center, float rotation);
};

}  // namespace engine
