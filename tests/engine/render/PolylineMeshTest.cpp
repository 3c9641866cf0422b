/*
 * Builds line meshes and triangulated outlines and checks their size, colours and covered area. A
 * line mesh is a row of stations, cross-sections of four vertices, with triangles joining each
 * station to the next; caps and round joins add stations. Build makes the mesh from scratch, while
 * Update changes a kept mesh and reports how much it redid. The Update tests take a fresh Build
 * with the same input as the right answer, so the two must agree on every vertex.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/PolylineMesh.h"
#include "engine/render/internal/Triangulator.h"

using namespace engine;

namespace {

Gradient BlueToRed() {
    return Gradient({{Color::Hex(0x0000ff), 0.0f}, {Color::Hex(0xff0000), 1.0f}}, {{1.0f, 0.0f}});
}

// A station is four vertices across the line: outer fringe, the two edges of the solid band, outer
// fringe.
size_t Stations(const PolylineMesh& mesh) {
    return mesh.Vertices().size() / 4;
}

// Sums absolute areas, so the winding of a triangle does not matter, but any overlap is counted
// twice.
float TriangleArea(const PolylineMesh& mesh) {
    float area = 0;
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    for (size_t k = 0; k + 2 < i.size(); k += 3) {
        Vec2 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

// Every vertex at the same place with the same colour, to the last bit.
void ExpectSameMesh(const PolylineMesh& got, const PolylineMesh& fresh, const std::string& what) {
    // The sizes have to match before the loop, which indexes both meshes by the first one's count.
    // A failed ASSERT leaves this helper only; the calling test goes on.
    ASSERT_EQ(got.Vertices().size(), fresh.Vertices().size()) << what;
    for (size_t i = 0; i < got.Vertices().size(); ++i) {
        const PolylineMesh::Vertex& a = got.Vertices()[i];
        const PolylineMesh::Vertex& b = fresh.Vertices()[i];
        ASSERT_TRUE(a.position == b.position && a.rgba == b.rgba) << what << ", vertex " << i;
    }
}

// Points 9 apart on a sine, with every fifth one, starting at the first, pushed 12 further along
// y. The bumps make sharp turns between the gentle ones, so both kinds of join occur.
std::vector<Vec2> Wiggle(int count) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i);
        points.push_back({t * 9.0f, 30.0f * std::sin(t * 0.7f) + (i % 5 == 0 ? 12.0f : 0.0f)});
    }
    return points;
}

}  // namespace

TEST(PolylineMesh, StraightLineHasRoundCapsOnlyAndCoversItsLength) {
    PolylineMesh mesh;
    PolylineMesh::Options options;
    options.width = 10.0f;
    // Without a fringe the triangles cover just the band and its caps, which makes the area
    // comparable with the plain formula.
    options.fringe = 0.0f;
    mesh.Build({{0, 0}, {100, 0}}, BlueToRed(), options);
    // Two caps of six stations each (a quarter turn in 18° steps, both ends included).
    EXPECT_EQ(Stations(mesh), 12u);
    // Between two neighbouring stations lie three quads, two fringes and the band: 3 x 6 = 18
    // indices.
    EXPECT_EQ(mesh.Indices().size(), (Stations(mesh) - 1) * 18);
    // A 100 × 10 band plus two half discs of radius 5 (polygonal, so slightly less).
    float expected = 100.0f * 10.0f + 3.14159f * 25.0f;
    EXPECT_NEAR(TriangleArea(mesh), expected, expected * 0.02f);
}

TEST(PolylineMesh, GradientRunsAlongTheLengthFromFirstToLastPoint) {
    PolylineMesh mesh;
    mesh.Build({{0, 0}, {10, 0}, {10, 30}}, BlueToRed(), {});
    const auto& v = mesh.Vertices();
    EXPECT_EQ(v[1].rgba, PolylineMesh::Pack(Color::Hex(0x0000ff)));
    // The last station's vertices are the final four, so size - 2 is a solid edge of the band, not
    // the fringe.
    EXPECT_EQ(v[v.size() - 2].rgba, PolylineMesh::Pack(Color::Hex(0xff0000)));
    // The outer fringe fades to transparent.
    EXPECT_EQ(v[0].rgba >> 24, 0u);
    // Pack puts alpha in the top byte.
    EXPECT_EQ(v[1].rgba >> 24, 255u);
}

TEST(PolylineMesh, JoinVertexCountGrowsWithTheTurnOnly) {
    struct Case {
        std::vector<Vec2> points;
        size_t stations;
    } cases[] = {
        {{{0, 0}, {50, 0}, {100, 5}}, 13},  // gentle bend: one mitred station
        {{{0, 0}, {50, 0}, {50, 50}}, 18},  // right angle: a round join of five steps
        {{{0, 0}, {50, 0}, {0, 1}}, 23},    // hairpin: a near half turn of ten steps
    };
    // Twelve of the stations are always the two caps. The rest belong to the join: 1 for the
    // gentle bend, 6 for 90° in 18° steps, and 11 for the hairpin, whose turn of almost 180° needs
    // ten steps.
    for (const Case& c : cases) {
        PolylineMesh mesh;
        mesh.Build(c.points, BlueToRed(), {});
        EXPECT_EQ(Stations(mesh), c.stations);
    }
}

TEST(PolylineMesh, LongWigglyLineStaysWithinASaneBudget) {
    std::vector<Vec2> points;
    for (int i = 0; i < 200; ++i) {
        points.push_back({static_cast<float>(i) * 3.0f, 40.0f * std::sin(static_cast<float>(i) * 0.3f)});
    }
    PolylineMesh mesh;
    PolylineMesh::Options options;
    options.width = 12.0f;
    mesh.Build(points, BlueToRed(), options);
    // At least one station for each of the 200 points, and fewer than 800 in all, an average below
    // four a point.
    EXPECT_GE(Stations(mesh), 200u);
    EXPECT_LT(mesh.Vertices().size(), 200u * 4 * 4);
}

TEST(PolylineMesh, DegenerateInputsGiveNoOrMinimalGeometry) {
    PolylineMesh mesh;
    mesh.Build({}, BlueToRed(), {});
    EXPECT_TRUE(mesh.Vertices().empty());
    mesh.Build({{5, 5}, {5, 5}, {5, 5}}, BlueToRed(), {});  // one point after dropping repeats: a dot
    EXPECT_EQ(Stations(mesh), 12u);
    PolylineMesh::Options zero;
    zero.width = 0.0f;
    // The mesh still holds the dot's twelve stations here, so an empty result also shows that
    // Build drops the earlier geometry.
    mesh.Build({{0, 0}, {10, 0}}, BlueToRed(), zero);
    EXPECT_TRUE(mesh.Vertices().empty());
}

TEST(PolylineMesh, ClosedOutlineHasNoCapsAndReturnsToItsStart) {
    PolylineMesh mesh;
    PolylineMesh::Options options;
    options.closed = true;
    mesh.Build({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, BlueToRed(), options);
    const auto& v = mesh.Vertices();
    // Four right-angle joins of six stations, plus the first station repeated.
    EXPECT_EQ(Stations(mesh), 25u);
    // The repeated station lies exactly on the first, so the outline closes without a gap; size -
    // 4 is its first vertex.
    EXPECT_EQ(v.front().position, v[v.size() - 4].position);
}

// What a kept mesh redoes when the line it shows changes, and that it ends
// up as the mesh a fresh build gives.
TEST(PolylineMesh, UpdateRedoesOnlyWhatTheChangeNeeds) {
    using Change = PolylineMesh::Change;
    // Each variation below differs from this line, or from its options or gradient, in the one
    // respect its case names, except the case that appends and fades at once.
    const std::vector<Vec2> base = Wiggle(12);
    PolylineMesh::Options options;
    options.width = 14.0f;
    Gradient faded = BlueToRed();
    faded.SetAllAlpha(0.2f);
    std::vector<Vec2> appended = base;
    appended.push_back({120.0f, 50.0f});
    std::vector<Vec2> lastMoved = base;
    lastMoved.back() += Vec2{3.0f, -4.0f};
    std::vector<Vec2> firstMoved = base;
    firstMoved.front() += Vec2{1.0f, 0.0f};
    std::vector<Vec2> shorter(base.begin(), base.end() - 3);
    PolylineMesh::Options wider = options;
    wider.width = 15.0f;
    PolylineMesh::Options tinted = options;
    tinted.tint = Color{1.0f, 1.0f, 1.0f, 0.5f};
    PolylineMesh::Options closed = options;
    closed.closed = true;
    struct Case {
        const char* what;
        // Held by reference, so the named vectors must outlive the table. The last case's
        // temporary lives as long as the table only because this is an aggregate initialised with
        // braces; a constructor in Case would end that.
        const std::vector<Vec2>& points;
        Gradient gradient;
        PolylineMesh::Options options;
        Change change;
    } cases[] = {
        {"unchanged", base, BlueToRed(), options, Change::None},
        {"a point appended", appended, BlueToRed(), options, Change::Extended},
        {"the last point moved", lastMoved, BlueToRed(), options, Change::Extended},
        {"the last points dropped", shorter, BlueToRed(), options, Change::Extended},
        {"appended and faded at once", appended, faded, options, Change::Extended},
        {"faded (a pulsing hint)", base, faded, options, Change::Recoloured},
        {"tinted", base, BlueToRed(), tinted, Change::Recoloured},
        {"one colour instead of a gradient", base, Gradient::Solid(Color::Red()), options,
         Change::Recoloured},
        {"wider", base, BlueToRed(), wider, Change::Rebuilt},
        {"the first point moved", firstMoved, BlueToRed(), options, Change::Rebuilt},
        {"closed", base, BlueToRed(), closed, Change::Rebuilt},
        {"down to one point", {base.front()}, BlueToRed(), options, Change::Rebuilt},
    };
    for (const Case& c : cases) {
        // A new mesh for each case, so every change is measured from the same base line and not
        // from the case before.
        PolylineMesh kept;
        EXPECT_EQ(kept.Update(base, BlueToRed(), options), Change::Rebuilt) << "a new mesh is built";
        // A change at the line's end is reported as Extended even when the colours change with it.
        // Along a gradient, a new length also shifts the colours of the stations that are kept,
        // which the comparison with the fresh mesh checks.
        EXPECT_EQ(kept.Update(c.points, c.gradient, c.options), c.change) << c.what;
        PolylineMesh fresh;
        fresh.Build(c.points, c.gradient, c.options);
        ExpectSameMesh(kept, fresh, c.what);
    }
}

// A line drawn on point by point, of one colour or along a gradient, with
// gentle bends, round joins and repeated points: after every step the kept
// mesh is the one drawn from scratch.
TEST(PolylineMesh, ALineDrawnOnEqualsTheSameLineBuiltAtOnce) {
    std::vector<Vec2> all = Wiggle(40);
    // Inserts a copy of point 19 right after it, so one step of the drawing adds a point without
    // adding length.
    all.insert(all.begin() + 20, all[19]);  // the finger rested
    // With one colour the earlier vertices keep theirs as the line grows; with a gradient they
    // change at every step, since the end moves away.
    for (const Gradient& gradient : {Gradient::Solid(Color::Hex(0x2F80ED)), BlueToRed()}) {
        PolylineMesh kept;
        std::vector<Vec2> drawn;
        for (Vec2 p : all) {
            drawn.push_back(p);
            kept.Update(drawn, gradient, {});
            PolylineMesh fresh;
            fresh.Build(drawn, gradient, {});
            ExpectSameMesh(kept, fresh, std::to_string(drawn.size()) + " points");
        }
    }
}

TEST(Triangulator, ConcaveOutlinesBecomeTrianglesCoveringTheirArea) {
    std::vector<Vec2> star;
    // Ten corners 36° apart, starting at the top, alternate between radius 1 and 0.4; the inner
    // ones are the notches that make the outline concave.
    for (int i = 0; i < 10; ++i) {
        float a = 3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / 5.0f;
        float r = i % 2 == 0 ? 1.0f : 0.4f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // The same star is given in both directions, as an outline may run either way round.
    for (bool reversed : {false, true}) {
        std::vector<Vec2> points = star;
        if (reversed) {
            points.assign(star.rbegin(), star.rend());
        }
        auto triangles = Triangulator::Triangulate(points);
        // A simple outline of n corners splits into n - 2 triangles: 8 for the star, so 24
        // indices.
        ASSERT_EQ(triangles.size(), (points.size() - 2) * 3);
        float area = 0;
        for (size_t k = 0; k < triangles.size(); k += 3) {
            area += std::fabs(Triangulator::SignedArea(
                {points[triangles[k]], points[triangles[k + 1]], points[triangles[k + 2]]}));
        }
        // The right count does not show that the triangles stay inside the outline. The area does:
        // triangles reaching across a notch or over each other would put the sum off the star's
        // own 1.176 or so.
        EXPECT_NEAR(area, std::fabs(Triangulator::SignedArea(points)), 1e-4f);
    }
    EXPECT_FALSE(Triangulator::IsConvex(star));
    EXPECT_TRUE(Triangulator::IsConvex({{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    // Two points enclose nothing, so the result is empty.
    EXPECT_TRUE(Triangulator::Triangulate({{0, 0}, {1, 0}}).empty());
}
