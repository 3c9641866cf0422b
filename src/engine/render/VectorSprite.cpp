/*
 * Collects a sprite's fills and strokes and maps their points to another drawn size. Each added
 * shape widens the bounds through Grow, and Resize and StrokeScale measure the stretch against
 * those bounds, so adding a shape later can change their results.
 */
#include "engine/render/VectorSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/internal/Triangulator.h"

namespace engine {

namespace {

// One axis of the nine-slice stretch: the centre band scales, the border
// bands move with the edges.
float SliceAxis(float v, float low, float high, float newLow, float newHigh, float border) {
    float inner = (high - low) - 2.0f * border;
    float newInner = (newHigh - newLow) - 2.0f * border;
    // With no border, or no room left between the borders, the whole axis stretches evenly.
    if (border <= 0.0f || inner <= 0.0f || newInner <= 0.0f) {
        float span = high - low;
        return span > 0.0f ? newLow + (v - low) * (newHigh - newLow) / span : v;
    }
    if (v < low + border) {
        return newLow + (v - low);
    }
    if (v > high - border) {
        return newHigh - (high - v);
    }
    // Stretching 0..10 to 0..20 with border 2 sends 1 to 1, 9 to 19 and 5 to 2 + 3 * 16 / 6 = 10.
    return newLow + border + (v - low - border) * newInner / inner;
}

}  // namespace

void VectorSprite::AddFill(std::vector<Vec2> points, Color color) {
    Shape shape;
    shape.kind = ShapeKind::Fill;
    shape.convex = Triangulator::IsConvex(points);
    if (!shape.convex) {
        shape.triangles = Triangulator::Triangulate(points);
    }
    // Has to come before the move empties points and before push_back, since Grow takes an empty
    // shapes_ to mean the first shape.
    Grow(points, 0.0f);
    shape.points = std::move(points);
    shape.color = color;
    shapes_.push_back(std::move(shape));
}

void VectorSprite::AddStroke(std::vector<Vec2> points, Color color, float width, bool closed) {
    // A stroke reaches half its width to either side of its line.
    Grow(points, width * 0.5f);
    Shape shape;
    shape.kind = ShapeKind::Stroke;
    shape.points = std::move(points);
    shape.color = color;
    shape.width = width;
    shape.closed = closed;
    shapes_.push_back(std::move(shape));
}

void VectorSprite::Grow(const std::vector<Vec2>& points, float margin) {
    bool first = shapes_.empty();
    float minX = first ? 1e30f : bounds_.x;
    float minY = first ? 1e30f : bounds_.y;
    float maxX = first ? -1e30f : bounds_.x + bounds_.w;
    float maxY = first ? -1e30f : bounds_.y + bounds_.h;
    for (Vec2 p : points) {
        minX = std::min(minX, p.x - margin);
        minY = std::min(minY, p.y - margin);
        maxX = std::max(maxX, p.x + margin);
        maxY = std::max(maxY, p.y + margin);
    }
    // Fails only for a first shape without points, whose inverted start values must not become
    // bounds.
    if (minX <= maxX) {
        bounds_ = {minX, minY, maxX - minX, maxY - minY};
    }
}

float VectorSprite::StrokeScale(Vec2 size) const {
    if (sliceBorder_ > 0.0f || size.x <= 0.0f || size.y <= 0.0f || bounds_.w <= 0.0f || bounds_.h <= 0.0f) {
        return 1.0f;
    }
    // The mean of both stretches: twice as wide at the same height gives 1.5.
    return 0.5f * (size.x / bounds_.w + size.y / bounds_.h);
}

Vec2 VectorSprite::Resize(Vec2 point, Vec2 size) const {
    if (size.x <= 0.0f || size.y <= 0.0f || bounds_.w <= 0.0f || bounds_.h <= 0.0f) {
        return point;
    }
    // The pivot keeps its place relative to the bounds.
    float sx = size.x / bounds_.w;
    float sy = size.y / bounds_.h;
    // Bounds from -2 to 8 drawn 20 wide start at -4, so the pivot stays a fifth of the way in.
    float newLowX = bounds_.x * sx;
    float newLowY = bounds_.y * sy;
    return {SliceAxis(point.x, bounds_.x, bounds_.x + bounds_.w, newLowX, newLowX + size.x, sliceBorder_),
            SliceAxis(point.y, bounds_.y, bounds_.y + bounds_.h, newLowY, newLowY + size.y, sliceBorder_)};
}

}  // namespace engine
