/*
 * Merges points that lie close together, wraps the rest in a counter-clockwise convex outline and
 * measures the area of such outlines.
 */
#include "engine/physics/internal/ConvexHull.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Twice the signed area of the triangle o, a, b: positive when it runs counter-clockwise, zero
// when collinear. For (0,0), (1,0), (1,1) it is 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The hull pass relies on this order by x, then y; dropping near points keeps it.
std::vector<Vec2> Welded(std::vector<Vec2> points, float weld) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> kept;
    for (Vec2 p : points) {
        bool near =
            std::any_of(kept.begin(), kept.end(), [&](Vec2 k) { return Vec2::Distance(k, p) < weld; });
        if (!near) {
            kept.push_back(p);
        }
    }
    return kept;
}

}  // namespace

std::vector<Vec2> ConvexHull::Of(const std::vector<Vec2>& input, float weld) {
    std::vector<Vec2> points = Welded(input, weld);
    if (points.size() < 3) {
        return points;
    }
    // Monotone chain: lower hull, then upper hull.
    std::vector<Vec2> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // Starting the limit at k + 1 keeps this pass from popping the finished lower hull.
    for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
        hull[k++] = points[i - 1];
    }
    // The upper pass ends on the first point again, so the last entry is dropped.
    hull.resize(k - 1);
    return hull;
}

float ConvexHull::Area(const std::vector<Vec2>& hull) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        Vec2 a = hull[i];
        Vec2 b = hull[(i + 1) % hull.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

}  // namespace engine
