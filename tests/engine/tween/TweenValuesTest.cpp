/*
 * Checks what tweens write: the values halfway and at the end for transforms, floats, vectors and
 * colours, as well as the default ease and speed-based durations. Tweens either read their start
 * through a getter and write through a setter, or act on the mover's Transform. Most cases set a
 * linear ease and last 1 s, so 30 frames give the plain average of start and end. The lambdas
 * often capture locals by reference, so the world must not be stepped once those are out of scope.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TweenFixture.h"

using engine::Color;
using engine::EaseType;
using engine::Transform;
using engine::Tween;
using engine::Vec2;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The mover sits at local (0, 0) under a parent at (10, 0), so world and
// local shortcuts differ.
struct ShortcutCase {
    // Becomes part of the test's name, for which GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    // Returns the new tween, so that the test body can set the linear ease on it before the first
    // frame.
    std::function<Tween(engine::TweenSystem&, Transform&)> start;
    // Picks the property to compare. Both move cases read the world position, which shows the
    // space their target was taken in.
    std::function<Vec2(const Transform&)> read;
    Vec2 half;
    Vec2 end;
};

class TransformShortcutTest : public TweenFixture, public ::testing::WithParamInterface<ShortcutCase> {};

}  // namespace

TEST_P(TransformShortcutTest, ReachesHalfwayAndTheEnd) {
    const ShortcutCase& c = GetParam();
    engine::GameObject& parent = world.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0});
    // With false the mover keeps its local (0, 0) and so stands at world (10, 0), the start of
    // both move cases.
    mover.SetParent(&parent, false);
    c.start(tweens, mover.GetTransform()).SetEase(EaseType::Linear);
    world.RunFrames(30);
    ExpectNear(c.read(mover.GetTransform()), c.half);
    world.RunFrames(30);
    ExpectNear(c.read(mover.GetTransform()), c.end);
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, TransformShortcutTest,
    ::testing::Values(ShortcutCase{"MoveToIsWorld",
                                   [](auto& s, Transform& t) {
                                       // World x goes from 10 to 14, so halfway is 12. Taken as a
                                       // local target, (14, 2) would end at world (24, 2).
                                       return s.MoveTo(t, {14, 2}, 1.0f);
                                   },
                                   [](const Transform& t) { return t.Position(); },
                                   {12, 1},
                                   {14, 2}},
                      ShortcutCase{"LocalMoveToIsLocal",
                                   [](auto& s, Transform& t) {
                                       // Local (4, 2) under the parent at (10, 0) is world (14,
                                       // 2), hence the same expected values as for MoveTo.
                                       return s.LocalMoveTo(t, {4, 2}, 1.0f);
                                   },
                                   [](const Transform& t) { return t.Position(); },
                                   {12, 1},
                                   {14, 2}},
                      ShortcutCase{"ScaleTo",
                                   [](auto& s, Transform& t) {
                                       // The scale starts at (1, 1), so halfway is ((1 + 3) / 2,
                                       // (1 + 5) / 2) = (2, 3).
                                       return s.ScaleTo(t, {3, 5}, 1.0f);
                                   },
                                   [](const Transform& t) { return t.LocalScale(); },
                                   {2, 3},
                                   {3, 5}},
                      ShortcutCase{"ScaleToUniform",
                                   [](auto& s, Transform& t) { return s.ScaleTo(t, 0.0f, 1.0f); },
                                   [](const Transform& t) { return t.LocalScale(); },
                                   {0.5f, 0.5f},
                                   {0, 0}},
                      ShortcutCase{"RotateToTurnsThroughThePlainDifference",
                                   [](auto& s, Transform& t) { return s.RotateTo(t, 360.0f, 1.0f); },
                                   [](const Transform& t) {
                                       // The angle is wrapped in a Vec2 to fit the shared read
                                       // type. It is not reduced modulo 360: a full turn passes
                                       // 180 and reads 360 at the end, where a shortest-way
                                       // rotation would not move at all.
                                       return Vec2{t.Rotation(), 0};
                                   },
                                   {180, 0},
                                   {360, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

using TweenValuesTest = TweenFixture;

TEST_F(TweenValuesTest, NewTweensEaseOutQuadUnlessToldOtherwise) {
    tweens.FloatTo([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f);
    world.RunFrames(30);
    // OutQuad is 1 - (1 - t)^2, which is 0.75 at t = 0.5; a linear ease would give 0.5.
    EXPECT_NEAR(value, 0.75f, 1e-4f);

    // The new default is picked up by the tween created after this call, which needs no SetEase to
    // be linear.
    tweens.SetDefaultEase(EaseType::Linear);
    float other = 0.0f;
    tweens.FloatTo([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    world.RunFrames(30);
    EXPECT_NEAR(other, 0.5f, 1e-4f);
}

TEST_F(TweenValuesTest, Vec2AndColorTweensBlendEveryComponent) {
    Vec2 anchored{0, 100};
    Color tint = Color::Black();
    tweens.Vec2To([&] { return anchored; }, [&](Vec2 v) { anchored = v; }, {-40, 0}, 1.0f)
        .SetEase(EaseType::Linear);
    tweens.ColorTo([&] { return tint; }, [&](Color c) { tint = c; }, Color{1, 0.5f, 0, 0}, 1.0f)
        .SetEase(EaseType::Linear);
    world.RunFrames(30);
    // Halfway from (0, 100) to (-40, 0).
    ExpectNear(anchored, {-20, 50});
    EXPECT_NEAR(tint.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint.g, 0.25f, 1e-4f);
    // Black starts with alpha 1 and the target has 0, so alpha is blended like the other
    // components.
    EXPECT_NEAR(tint.a, 0.5f, 1e-4f);
}

TEST_F(TweenValuesTest, AlphaTweensLeaveTheColourAlone) {
    Color hand = Color::Hex(0x3366ff, 1.0f);
    tweens.AlphaTo([&] { return hand; }, [&](Color c) { hand = c; }, 0.2f, 1.0f).SetEase(EaseType::Linear);
    world.RunFrames(30);
    EXPECT_NEAR(hand.a, 0.6f, 1e-4f);
    // Putting alpha back to 1 must give the original colour exactly, which shows that red, green
    // and blue were not touched.
    EXPECT_EQ(hand.WithAlpha(1.0f), Color::Hex(0x3366ff));
}

TEST_F(TweenValuesTest, ColoursStayInRangeUnderAnOvershootingEase) {
    Color c = Color::Clear();
    float highest = 0.0f;
    tweens
        .ColorTo([&] { return c; },
                 [&](Color x) {
                     c = x;
                     // OutBack passes its target before it settles, so the peak lies in the middle
                     // of the run and has to be caught in the setter; the final value alone would
                     // not show it.
                     highest = std::max(highest, x.a);
                 },
                 Color::White(), 1.0f)
        .SetEase(EaseType::OutBack);
    world.RunFrames(60);
    // Alpha goes from 0 to 1, and the overshoot would take it above 1 if the written colour were
    // not clamped.
    EXPECT_FLOAT_EQ(highest, 1.0f);
}

TEST_F(TweenValuesTest, AFreeValueGoesFromItsStartToItsEnd) {
    std::vector<float> steps;
    tweens.FloatFromTo(1.0f, 0.0f, 5.0f, [&](float v) { steps.push_back(v); }).SetEase(EaseType::Linear);
    world.RunFrames(300);
    // One write per frame for 5 s, with none at creation. Index 149 is therefore frame 150,
    // exactly half of the run.
    ASSERT_EQ(steps.size(), 300u);
    EXPECT_NEAR(steps[149], 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(steps.back(), 0.0f);
}

TEST_F(TweenValuesTest, ADelayedCallRunsAfterItsDelay) {
    tweens.DelayedCall(0.5f, Note("call"));
    // Runs on for 30 frames after the call is due, so a repeated call would add a second entry.
    world.RunFrames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"call@30"}));
}

struct SpeedCase {
    const char* name;
    std::function<Tween(engine::TweenSystem&, Transform&)> start;
    long endFrame;
};

class SpeedBasedTest : public TweenFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedBasedTest, TakesItsDistanceOverItsSpeed) {
    // No ease is set, so the default one applies. It shapes the motion but leaves the end frame to
    // distance over speed.
    GetParam().start(tweens, mover.GetTransform()).SetSpeedBased().OnComplete(Note("end"));
    world.RunFrames(200);
    EXPECT_EQ(journal, (std::vector<std::string>{"end@" + std::to_string(GetParam().endFrame)}));
}

// The last argument of the started tweens is a speed: 4 units at 2 per second take 120 frames, and
// 90 degrees at 90 per second take 60.
INSTANTIATE_TEST_SUITE_P(
    Speeds, SpeedBasedTest,
    ::testing::Values(SpeedCase{"MoveFourUnitsAtTwo",
                                [](auto& s, Transform& t) {
                                    return s.MoveTo(t, {0, 4}, 2.0f);
                                },
                                120},
                      SpeedCase{"TurnNinetyDegreesAtNinety",
                                [](auto& s, Transform& t) { return s.RotateTo(t, 90.0f, 90.0f); }, 60},
                      SpeedCase{"AZeroLengthPathEndsAtOnce",
                                [](auto& s, Transform& t) {
                                    // The only point is where the mover already stands. The length
                                    // is 0, and the tween still completes, in the first frame it
                                    // is stepped.
                                    return s.PathTo(t, {{0, 0}}, 2.0f);
                                },
                                1}),
    [](const auto& info) { return std::string(info.param.name); });
