/*
 * Computes outline points around a centre, walking by increasing angle, which is clockwise on
 * screen with y down. The outlines are left open: the first point is not repeated at the end.
 */
#include "engine/render/internal/ShapePoints.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

std::vector<Vec2> ShapePoints::Ellipse(Vec2 center, Vec2 radii, int segments) {
    segments = std::max(segments, 3);
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        points.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
    }
    return points;
}

std::vector<Vec2> ShapePoints::RoundedRect(Vec2 center, Vec2 size, float radius, int cornerSegments) {
    Vec2 half = size * 0.5f;
    // A radius beyond half the shorter side would make the corner arcs cross: for a size of 100 by
    // 40, a radius of 30 becomes 20.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    if (radius <= 0.0f) {
        return {center + Vec2{-half.x, -half.y}, center + Vec2{half.x, -half.y},
                center + Vec2{half.x, half.y}, center + Vec2{-half.x, half.y}};
    }
    cornerSegments = std::max(cornerSegments, 1);
    // Arc centres run from top right clockwise with y down, matching the start angles below, which
    // begin at -90 degrees and advance 90 per corner.
    const Vec2 corners[4] = {{half.x - radius, -half.y + radius},
                             {half.x - radius, half.y - radius},
                             {-half.x + radius, half.y - radius},
                             {-half.x + radius, -half.y + radius}};
    std::vector<Vec2> points;
    points.reserve(static_cast<size_t>(4 * (cornerSegments + 1)));
    for (int c = 0; c < 4; ++c) {
        float start = -kPi * 0.5f + static_cast<float>(c) * kPi * 0.5f;
        // Both ends of the arc are included, so the straight sides arise between one corner's last
        // point and the next one's first.
        for (int i = 0; i <= cornerSegments; ++i) {
            float a = start + (kPi * 0.5f) * static_cast<float>(i) / static_cast<float>(cornerSegments);
            points.push_back(center + corners[c] + Vec2{radius * std::cos(a), radius * std::sin(a)});
        }
    }
    return points;
}

int ShapePoints::SegmentsFor(float radiusPixels) {
    // A radius of 50 pixels gives 40 + 8 = 48 segments; up to 5 gives the minimum of 12, and from
    // 110 the limit of 96 holds.
    return std::clamp(static_cast<int>(std::ceil(radiusPixels * 0.8f)) + 8, 12, 96);
}

}  // namespace engine
