/*
 * Samples ellipses and rounded rectangles into points around a centre, axis-aligned first, then
 * turned in place by RotateAbout. The outline is left open: the closing edge from last point to
 * first is implied.
 */
#include "engine/anim/internal/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

std::vector<Vec2> ShapeTessellator::Ellipse(Vec2 center, Vec2 radii, float rotation) {
    std::vector<Vec2> points;
    points.reserve(kEllipseSegments);
    for (int i = 0; i < kEllipseSegments; ++i) {
        float angle = 2.0f * kPi * static_cast<float>(i) / kEllipseSegments;
        points.push_back({center.x + radii.x * std::cos(angle), center.y + radii.y * std::sin(angle)});
    }
    RotateAbout(points, center, rotation);
    return points;
}

std::vector<Vec2> ShapeTessellator::RoundedRect(Vec2 center, Vec2 size, float radius, float rotation) {
    Vec2 half = size * 0.5f;
    // A 4 by 2 rectangle with radius 5 gets r = 1, which turns its short sides into half circles.
    float r = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    std::vector<Vec2> points;
    // Without this branch a zero radius would put kCornerSegments + 1 equal points on each corner.
    if (r <= 0.0f) {
        points = {center + Vec2{half.x, -half.y}, center + half, center + Vec2{-half.x, half.y},
                  center - half};
        RotateAbout(points, center, rotation);
        return points;
    }
    // Corner centres counter-clockwise from the lower right; each arc sweeps a quarter turn.
    const Vec2 corners[4] = {{half.x - r, -half.y + r},
                             {half.x - r, half.y - r},
                             {-half.x + r, half.y - r},
                             {-half.x + r, -half.y + r}};
    points.reserve(4 * (kCornerSegments + 1));
    for (int c = 0; c < 4; ++c) {
        // Corner 0 sweeps from -90 to 0 degrees, corner 1 from 0 to 90, and so on.
        float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(c);
        // Both ends of the arc are included, so the straight sides are simply the gaps between one
        // arc's last point and the next arc's first.
        for (int i = 0; i <= kCornerSegments; ++i) {
            float angle = start + 0.5f * kPi * static_cast<float>(i) / kCornerSegments;
            points.push_back(center + corners[c] + Vec2{r * std::cos(angle), r * std::sin(angle)});
        }
    }
    RotateAbout(points, center, rotation);
    return points;
}

void ShapeTessellator::RotateAbout(std::vector<Vec2>& points, Vec2 center, float rotation) {
    if (rotation == 0.0f) {
        return;
    }
    float r = rotation * kPi / 180.0f;
    float cs = std::cos(r);
    float sn = std::sin(r);
    for (Vec2& p : points) {
        // The offset is taken before p is overwritten, since both new coordinates need the old x
        // and y. At 90 degrees the offset (1, 0) becomes (0, 1).
        Vec2 d = p - center;
        p = center + Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    }
}

}  // namespace engine
