/*
 * Feeds FrameDamage pairs of frames and checks which part of the output has to be drawn again. A
 * frame is a list of commands, their pixel bounds and a view, and the answer is either the whole
 * output or one rectangle. FrameDamage keeps the previous frame between calls to Next, so the
 * order of calls matters and a first call prepares the comparison.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/render/internal/FrameDamage.h"

using namespace engine;

namespace {

// A frame of dots at these x positions; each touches the 10-pixel square
// from its x, 20 pixels down, in a 200 x 100 output.
struct Dots {
    std::vector<float> xs;
};

// The command's own position does not match the pixels in Bounds; it has to differ only where a
// dot's x differs, as the two are handed over separately.
std::vector<DrawCommand> Commands(const Dots& dots) {
    DrawList list;
    for (float x : dots.xs) {
        list.Add(EllipseShape{{x, 0}});
    }
    return list.Commands();
}

std::vector<Rect> Bounds(const Dots& dots) {
    std::vector<Rect> bounds;
    for (float x : dots.xs) {
        bounds.push_back({x, 20.0f, 10.0f, 10.0f});
    }
    return bounds;
}

LayerPlan::View Output() {
    LayerPlan::View view;
    view.width = 200;
    view.height = 100;
    return view;
}

FrameDamage::Area Part(float x, float y, float w, float h) {
    return {false, {x, y, w, h}};
}

struct Case {
    std::string name;
    Dots before;
    Dots now;
    FrameDamage::Area expected;
};

// Lets googletest name the case in a failure message instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

class FrameDamageCases : public ::testing::TestWithParam<Case> {};

}  // namespace

// A pixel of margin around what moved, where it was and where it is.
TEST_P(FrameDamageCases, CoversWhatMovedCameOrWentAndNothingElse) {
    const Case& c = GetParam();
    FrameDamage damage;
    ASSERT_TRUE(damage.Next(Commands(c.before), Bounds(c.before), Output()).whole) << "the first frame";
    // A dot going from 50 to 60 touches 50 to 70 across and 20 to 30 down; a pixel more on each
    // side gives 49, 19, 22, 12. Dots moving far apart still give a single rectangle around both.
    EXPECT_EQ(damage.Next(Commands(c.now), Bounds(c.now), Output()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameDamageCases,
    ::testing::Values(Case{"nothing_moved", {{10, 50, 90}}, {{10, 50, 90}}, Part(0, 0, 0, 0)},
                      Case{"one_moved", {{10, 50, 90}}, {{10, 60, 90}}, Part(49, 19, 22, 12)},
                      Case{"two_apart", {{10, 50, 90}}, {{12, 50, 92}}, Part(9, 19, 94, 12)},
                      Case{"one_came_in_the_middle", {{10, 90}}, {{10, 40, 90}}, Part(39, 19, 12, 12)},
                      Case{"one_went_at_the_end", {{10, 50, 90}}, {{10, 50}}, Part(89, 19, 12, 12)}),
    [](const auto& info) { return info.param.name; });

TEST(FrameDamage, ClampsToTheOutputAndIgnoresWhatIsNotDrawn) {
    FrameDamage damage;
    const Dots before{{195}};
    damage.Next(Commands(before), Bounds(before), Output());
    // Off the output's edge, and a command culled (empty bounds) that changed.
    const Dots now{{196, 40}};
    // The dot at 195 moves to 196, covering 194 to 207 with the margin, which is cut at 200 and
    // leaves 6 pixels. Had the dot at 40 counted, the area would start at 39.
    std::vector<Rect> bounds = Bounds(now);
    bounds[1] = {};
    EXPECT_EQ(damage.Next(Commands(now), bounds, Output()), Part(194, 19, 6, 12));
}

TEST(FrameDamage, AChangeOverMostOfTheOutputIsDrawnWhole) {
    FrameDamage damage;
    const Dots before{{10}};
    damage.Next(Commands(before), Bounds(before), Output());
    const Dots now{{11}};
    // The new bounds cover 12000 of the 20000 pixels.
    EXPECT_TRUE(damage.Next(Commands(now), {{0.0f, 0.0f, 150.0f, 80.0f}}, Output()).whole);
}

TEST(FrameDamage, IsWholeAfterAChangeOfViewOrAForget) {
    FrameDamage damage;
    const Dots dots{{10, 50}};
    damage.Next(Commands(dots), Bounds(dots), Output());

    LayerPlan::View shaken = Output();
    shaken.shake = {0.1f, 0.0f};
    EXPECT_TRUE(damage.Next(Commands(dots), Bounds(dots), shaken).whole) << "a shake moves every pixel";
    // Compared with the shaken frame just before it, not with the first one, so going back is a
    // change too.
    EXPECT_TRUE(damage.Next(Commands(dots), Bounds(dots), Output()).whole) << "and back";
    EXPECT_TRUE(damage.Next(Commands(dots), Bounds(dots), Output()).Empty());

    damage.Forget();
    EXPECT_TRUE(damage.Next(Commands(dots), Bounds(dots), Output()).whole) << "the window's picture was lost";
}
