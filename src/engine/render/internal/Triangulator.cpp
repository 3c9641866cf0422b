/*
 * Cuts an outline into triangles by removing one corner at a time, and tells an outline's winding
 * and whether it is convex. Triangulate works on a ring of indices, so its result refers to the
 * caller's points, which stay untouched. It uses SignedArea to turn the ring counter-clockwise
 * first, because the ear tests hold only for that direction.
 */
#include "engine/render/internal/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Twice the signed area of the triangle, positive when o, a, b turn counter-clockwise: (0,0),
// (1,0), (0,1) gives 1.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a counter-clockwise triangle. Points on an edge count as inside, so a point touching the
// cut blocks the ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// `ring` goes counter-clockwise; corner `i` is an ear when it is convex and
// no other remaining point lies inside its triangle.
bool IsEar(const std::vector<Vec2>& pts, const std::vector<std::uint16_t>& ring, size_t i) {
    size_t n = ring.size();
    Vec2 a = pts[ring[(i + n - 1) % n]];
    Vec2 b = pts[ring[i]];
    Vec2 c = pts[ring[(i + 1) % n]];
    if (Cross(a, b, c) <= 0.0f) {
        return false;
    }
    for (size_t k = 0; k < n; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) {
            continue;
        }
        if (InTriangle(pts[ring[k]], a, b, c)) {
            return false;
        }
    }
    return true;
}

}  // namespace

float Triangulator::SignedArea(const std::vector<Vec2>& points) {
    float area = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i];
        Vec2 b = points[(i + 1) % points.size()];
        // The unit square, counter-clockwise from the origin, sums to 2 here and is halved to 1.
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

bool Triangulator::IsConvex(const std::vector<Vec2>& points) {
    size_t n = points.size();
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        float cross = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
        // Nearly straight corners get no sign, so extra points along an edge do not make an
        // outline concave.
        int s = cross > 1e-7f ? 1 : (cross < -1e-7f ? -1 : 0);
        if (s != 0 && sign != 0 && s != sign) {
            return false;
        }
        sign = s != 0 ? s : sign;
    }
    return true;
}

std::vector<std::uint16_t> Triangulator::Triangulate(const std::vector<Vec2>& points) {
    std::vector<std::uint16_t> triangles;
    // Indices have 16 bits, so an outline of more than 65535 points gives an empty result too.
    if (points.size() < 3 || points.size() > 0xffff) {
        return triangles;
    }
    std::vector<std::uint16_t> ring;
    for (size_t i = 0; i < points.size(); ++i) {
        ring.push_back(static_cast<std::uint16_t>(i));
    }
    if (SignedArea(points) < 0.0f) {
        std::reverse(ring.begin(), ring.end());
    }
    // Each pass removes one corner and adds one triangle, so a pentagon takes two passes and its
    // last three corners form the third.
    while (ring.size() > 3) {
        size_t n = ring.size();
        size_t ear = n;
        for (size_t i = 0; i < n && ear == n; ++i) {
            ear = IsEar(points, ring, i) ? i : n;
        }
        // A self-touching or degenerate outline has no ear left: cut any corner.
        ear = ear == n ? 0 : ear;
        triangles.insert(triangles.end(), {ring[(ear + n - 1) % n], ring[ear], ring[(ear + 1) % n]});
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    triangles.insert(triangles.end(), ring.begin(), ring.end());
    return triangles;
}

}  // namespace engine
