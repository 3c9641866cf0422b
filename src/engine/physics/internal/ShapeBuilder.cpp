/*
 * Builds Box2D fixtures from a shape whose points are already in the body's frame. Build picks a
 * path by the shape's kind: a circle or polygon gives at most one fixture, a polyline one
 * two-sided edge per kept segment. Each path copies the caller's fixture settings, swaps in its
 * own shape and appends to the list, so an empty result means nothing was large enough to attach.
 */
#include "engine/physics/internal/ShapeBuilder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/physics/internal/ConvexHull.h"

namespace engine {
namespace {

constexpr float kMinimumRadius = 1e-4f;
constexpr float kMinimumArea = 1e-5f;
// Box2D refuses edges shorter than its linear slop (0.005).
constexpr float kMinimumEdge = 0.0075f;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

b2Fixture* Attach(b2Body& body, const b2Shape& shape, b2FixtureDef def) {
    // CreateFixture clones the shape, so pointing at a caller's local is enough; `def` is a
    // by-value copy, which leaves the shared settings untouched.
    def.shape = &shape;
    return body.CreateFixture(&def);
}

void BuildCircle(b2Body& body, const ColliderShape& shape, const b2FixtureDef& def,
                 std::vector<b2Fixture*>& out) {
    if (shape.points.empty() || shape.radius < kMinimumRadius) {
        return;
    }
    b2CircleShape circle;
    circle.m_p = ToB2(shape.points.front());
    circle.m_radius = shape.radius;
    out.push_back(Attach(body, circle, def));
}

void BuildPolygon(b2Body& body, const ColliderShape& shape, const b2FixtureDef& def,
                  std::vector<b2Fixture*>& out) {
    std::vector<Vec2> hull = ConvexHull::Of(shape.points);
    // The limits apply to the hull, not the raw points: twenty points whose hull has four corners
    // still pass if the area suffices.
    if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices || ConvexHull::Area(hull) < kMinimumArea) {
        return;
    }
    std::vector<b2Vec2> vertices;
    for (Vec2 p : hull) vertices.push_back(ToB2(p));
    b2PolygonShape polygon;
    polygon.Set(vertices.data(), static_cast<int32>(vertices.size()));
    out.push_back(Attach(body, polygon, def));
}

}  // namespace

void ShapeBuilder::ExtendEdges(b2Body& body, const ColliderShape& shape, std::size_t first, Vec2 from,
                               const b2FixtureDef& def, std::vector<b2Fixture*>& out) {
    for (std::size_t i = first; i < shape.points.size(); ++i) {
        Vec2 to = shape.points[i];
        // `from` stays put on a skip, so short steps add up: with points at x = 0, 0.005 and 0.01,
        // the second is dropped and the third makes an edge from 0 to 0.01.
        if (Vec2::Distance(from, to) < kMinimumEdge) {
            continue;  // repeated samples of a line
        }
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(from), ToB2(to));
        edge.m_radius = shape.radius;
        out.push_back(Attach(body, edge, def));
        from = to;
    }
}

std::vector<b2Fixture*> ShapeBuilder::Build(b2Body& body, const ColliderShape& shape,
                                            const b2FixtureDef& settings) {
    std::vector<b2Fixture*> fixtures;
    switch (shape.kind) {
        case ColliderShape::Kind::Circle:
            BuildCircle(body, shape, settings, fixtures);
            break;
        case ColliderShape::Kind::Polygon:
            BuildPolygon(body, shape, settings, fixtures);
            break;
        case ColliderShape::Kind::Edges:
            if (!shape.points.empty())
                ExtendEdges(body, shape, 1, shape.points.front(), settings, fixtures);
            break;
        case ColliderShape::Kind::None:
            break;
    }
    return fixtures;
}

}  // namespace engine
