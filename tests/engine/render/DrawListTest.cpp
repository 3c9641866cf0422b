/*
 * Checks the data that drawing starts from: the order of a DrawList's commands, the colours a
 * Gradient gives between its keys, and how a sliced VectorSprite is resized. The tests work on
 * plain values without a renderer.
 */
#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/render/Gradient.h"
#include "engine/render/VectorSprite.h"

using namespace engine;

TEST(DrawList, SortsByLayerThenOrderKeepingSubmissionOrderAmongEquals) {
    DrawList list;
    struct Entry {
        int layer, order;
        // Carried in the ellipse's centre, so that a command can be recognised after sorting.
        float tag;
    } entries[] = {{2, 0, 1}, {0, 5, 2}, {0, 1, 3}, {2, 0, 4}, {-1, 9, 5}, {0, 1, 6}};
    for (const Entry& e : entries) {
        list.Add(EllipseShape{{e.tag, 0}, {1, 1}, Color::White()}, e.layer, e.order);
    }
    list.Sort();
    std::vector<float> tags;
    for (const DrawCommand& c : list.Commands()) {
        tags.push_back(std::get<EllipseShape>(c.shape).center.x);
    }
    // Layer -1 comes first (5). Layer 0 follows with order 1 (3, then 6, as submitted) and order 5
    // (2), then layer 2 (1, then 4).
    EXPECT_EQ(tags, (std::vector<float>{5, 3, 6, 2, 1, 4}));
}

TEST(Gradient, SamplesColourAndAlphaKeysIndependently) {
    Gradient g({{Color::Hex(0x0000ff), 0.0f}, {Color::Hex(0xff0000), 1.0f}},
               {{1.0f, 0.0f}, {0.0f, 0.5f}, {1.0f, 1.0f}});
    struct Case {
        float t;
        Color expected;
    } cases[] = {
        {-1.0f, {0, 0, 1, 1}},  // holds before the first key
        {0.0f, {0, 0, 1, 1}},       {0.25f, {0.25f, 0, 0.75f, 0.5f}},
        {0.5f, {0.5f, 0, 0.5f, 0}}, {1.0f, {1, 0, 0, 1}},
        {2.0f, {1, 0, 0, 1}},  // and after the last
    };
    // At t = 0.25 the colour is a quarter of the way to red, but alpha is already halfway to its
    // key at 0.5, so it is 0.5.
    for (const Case& c : cases) {
        Color got = g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f) << c.t;
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f) << c.t;
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f) << c.t;
    }
}

TEST(Gradient, KeysGivenOutOfOrderAreSortedAndSetAllAlphaKeepsColours) {
    Gradient g({{Color::Red(), 1.0f}, {Color::Black(), 0.0f}}, {{0.2f, 1.0f}, {1.0f, 0.0f}});
    EXPECT_EQ(g.Evaluate(0.0f), Color::Black());
    g.SetAllAlpha(0.2f);
    EXPECT_FLOAT_EQ(g.Evaluate(0.0f).a, 0.2f);
    EXPECT_FLOAT_EQ(g.Evaluate(1.0f).a, 0.2f);
    // Alpha is now 0.2 everywhere, so it is put back to 1 to compare the colour alone.
    EXPECT_EQ(g.Evaluate(1.0f).WithAlpha(1), Color::Red());
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
}

TEST(VectorSprite, SlicedResizeKeepsTheBorderAndStretchesTheMiddle) {
    VectorSprite block("Block");
    block.AddFill({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, Color::White());
    block.SetSliceBorder(0.1f);
    Vec2 size{4.0f, 0.5f};
    // Corners follow the new edges; a point 0.1 in from the corner stays 0.1 in.
    EXPECT_EQ(block.Resize({0.5f, 0.5f}, size), (Vec2{2.0f, 0.25f}));
    // The point is 0.1 from the left edge, which moves to -2, so it lands at -1.9. Plain scaling
    // would give -1.6.
    EXPECT_NEAR(block.Resize({-0.4f, 0.0f}, size).x, -1.9f, 1e-5f);
    EXPECT_NEAR(block.Resize({0.0f, 0.0f}, size).x, 0.0f, 1e-5f);
    // Without slicing (or at its own size) the sprite just scales.
    block.SetSliceBorder(0.0f);
    // Each axis scales by itself: 0.25 * 4 = 1 and 0.5 * 0.5 = 0.25. An empty size, as in the next
    // check, leaves the point where it is.
    EXPECT_EQ(block.Resize({0.25f, 0.5f}, size), (Vec2{1.0f, 0.25f}));
    EXPECT_EQ(block.Resize({0.25f, 0.5f}, {}), (Vec2{0.25f, 0.5f}));
}
