/*
 * Checks when tweens start, advance and end, counted in frames of 1/60 s. A test starts tweens
 * through the fixture, steps the world with RunFrames and then compares positions, values and
 * journal entries such as "end@120", which hold both the order and the frame of the callbacks.
 * Frame numbers count from the start of the world, so a tween created before the first RunFrames
 * has its duration times 60 as its end frame. The two parameterized suites run one body over
 * tables of loop settings and time scales.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TweenFixture.h"

using engine::EaseType;
using engine::LoopType;
using engine::Tween;
using engine::Vec2;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Starts a 2 s walk in its first frame hook, as a character does.
struct Walker : engine::Component {
    // Set by the test after AddComponent; until then Update does nothing.
    engine::TweenSystem* tweens = nullptr;
    bool started = false;
    long completedAt = 0;
    void Update() override {
        // Update runs again in later frames, so the flag keeps the walk from being started anew.
        if (tweens && !started) {
            started = true;
            tweens->PathTo(GetTransform(), {{0, 0}, {4, 0}}, 2.0f)
                .SetEase(EaseType::Linear)
                .OnComplete([this] { completedAt = GetWorld().Time().FrameCount(); });
        }
    }
};

}  // namespace

using TweenTimingTest = TweenFixture;

TEST_F(TweenTimingTest, ATwoSecondPathEndsInFrame120AtItsLastPoint) {
    tweens.PathTo(mover.GetTransform(), {{0, 0}, {4, 0}}, 2.0f)
        .SetEase(EaseType::Linear)
        .OnComplete(Note("end"));
    world.RunFrames(60);
    ExpectNear(mover.GetTransform().Position(), {2, 0});
    // This stops at frame 119, one short of the end: the mover is at 4 * 119 / 120, about 3.97,
    // and the callback must not have run.
    world.RunFrames(59);
    EXPECT_TRUE(journal.empty());
    EXPECT_LT(mover.GetTransform().Position().x, 4.0f);
    world.RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"end@120"}));
    // Zero tolerance: the last point has to be reached exactly, not within rounding.
    ExpectNear(mover.GetTransform().Position(), {4, 0}, 0.0f);
}

TEST_F(TweenTimingTest, ATweenStartedInAFrameHookAdvancesInThatFrame) {
    Walker& walker = world.CreateObject("walker").AddComponent<Walker>();
    walker.tweens = &tweens;
    world.RunFrames(125);
    // Frame 1 counts as the first of the 120 steps. Had the tween waited for the next frame, it
    // would end in frame 121.
    EXPECT_EQ(walker.completedAt, 120);  // started in frame 1
}

TEST_F(TweenTimingTest, ATweenStartedByACallbackBeginsInTheNextFrame) {
    // The first tween ends in frame 60. The second takes its first step in frame 61 and so ends in
    // frame 120; a step already taken in frame 60 would give 119.
    ValueTo(1.0f, 1.0f).OnComplete([this] { ValueTo(2.0f, 1.0f).OnComplete(Note("second")); });
    world.RunFrames(130);
    EXPECT_EQ(journal, (std::vector<std::string>{"second@120"}));
    EXPECT_FLOAT_EQ(value, 2.0f);
}

// Length 3 at 2 units per second: 1.5 s, at one speed round the corner.
TEST_F(TweenTimingTest, ASpeedBasedPathTakesItsLengthOverItsSpeed) {
    // With SetSpeedBased the last argument of PathTo is read as units per second instead of
    // seconds.
    Tween walk = tweens.PathTo(mover.GetTransform(), {{0, 0}, {1, 0}, {1, 2}}, 2.0f)
                     .SetSpeedBased()
                     .SetEase(EaseType::Linear)
                     .OnComplete(Note("end"));
    EXPECT_FLOAT_EQ(walk.Duration(), 0.0f);  // unknown until it starts
    // 45 frames are 0.75 s, or 1.5 units at speed 2: the whole first leg and half a unit up the
    // second.
    world.RunFrames(45);
    ExpectNear(mover.GetTransform().Position(), {1, 0.5f});
    EXPECT_FLOAT_EQ(walk.Duration(), 1.5f);
    world.RunFrames(50);
    EXPECT_EQ(journal, (std::vector<std::string>{"end@90"}));
}

TEST_F(TweenTimingTest, LongAndShortPathsOfOneDurationEndTogether) {
    engine::GameObject& other = world.CreateObject("other");
    tweens.PathTo(mover.GetTransform(), {{0, 0}, {1, 0}}, 2.0f)
        .SetEase(EaseType::Linear)
        .OnComplete(Note("short"));
    tweens.PathTo(other.GetTransform(), {{0, 0}, {0, 8}}, 2.0f)
        .SetEase(EaseType::Linear)
        .OnComplete(Note("long"));
    world.RunFrames(60);
    ExpectNear(mover.GetTransform().Position(), {0.5f, 0});
    ExpectNear(other.GetTransform().Position(), {0, 4});
    world.RunFrames(60);
    // Both end in the same frame, and the expected entries stand in the order in which the tweens
    // were created.
    EXPECT_EQ(journal, (std::vector<std::string>{"short@120", "long@120"}));
}

TEST_F(TweenTimingTest, APathStartsWhereTheObjectStands) {
    // From (0, 0) to the first point is part of the walk: 2 + 2 units.
    tweens.PathTo(mover.GetTransform(), {{2, 0}, {2, 2}}, 2.0f).SetEase(EaseType::Linear);
    // One second is half of the 4 units, which is just the first listed point. Without the leg
    // from (0, 0) the mover would be halfway up the second leg.
    world.RunFrames(60);
    ExpectNear(mover.GetTransform().Position(), {2, 0});
}

TEST_F(TweenTimingTest, ADelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    ValueTo(1.0f, 1.0f).SetDelay(0.5f).OnComplete(Note("end"));
    world.RunFrames(15);
    EXPECT_FLOAT_EQ(value, 0.0f);
    value = 0.5f;  // moved by someone else while the tween waits
    // The delay is over at frame 30, and the tween then starts from 0.5. At frame 60 it is half
    // done: 0.5 + 0.5 * 0.5 = 0.75. A start value read at creation would give 0.5.
    world.RunFrames(45);
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    world.RunFrames(30);
    EXPECT_EQ(journal, (std::vector<std::string>{"end@90"}));
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    // A frame inside the last loop, where the direction of play shows in the value.
    int probeFrame;
    float atProbe;
    long endFrame;
    float endValue;
};

class TweenLoopTest : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PlaysEachLoopThenEndsOnTheLastFrame) {
    const LoopCase& c = GetParam();
    ValueTo(1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete(Note("end"));
    world.RunFrames(c.probeFrame);
    EXPECT_NEAR(value, c.atProbe, 1e-4f);
    // Runs ten frames past the end, so that a second completion or a value that moves on would be
    // noticed.
    world.RunFrames(static_cast<int>(c.endFrame) - c.probeFrame + 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"end@" + std::to_string(c.endFrame)}));
    EXPECT_FLOAT_EQ(value, c.endValue);
}

// Each loop lasts 60 frames. Frame 75 is a quarter into loop 2, which gives 0.25 for Restart and 1
// - 0.25 = 0.75 for Yoyo on its way back. An even number of Yoyo loops ends at the start value, an
// odd number at the end value.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"Once", 1, LoopType::Restart, 45, 0.75f, 60, 1.0f},
                      LoopCase{"RestartTwice", 2, LoopType::Restart, 75, 0.25f, 120, 1.0f},
                      LoopCase{"YoyoTwiceEndsAtTheStart", 2, LoopType::Yoyo, 75, 0.75f, 120, 0.0f},
                      LoopCase{"YoyoThriceEndsAtTheEnd", 3, LoopType::Yoyo, 135, 0.25f, 180, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTimingTest, EndlessLoopsNeverComplete) {
    Tween restart = ValueTo(1.0f, 1.0f).SetLoops(-1).OnComplete(Note("end"));
    float yoyoValue = 0.0f;
    // The lambdas refer to a local variable, so no frame may run after this test body has
    // returned.
    Tween yoyo = tweens.FloatTo([&] { return yoyoValue; }, [&](float v) { yoyoValue = v; }, 1.0f, 1.0f)
                     .SetEase(EaseType::Linear)
                     .SetLoops(-1, LoopType::Yoyo);
    // 615 frames are ten whole loops and 15 frames. Ten yoyo loops are five round trips, so both
    // values have started again from 0 and stand at a quarter.
    world.RunFrames(615);
    EXPECT_TRUE(restart.IsActive());
    EXPECT_TRUE(yoyo.IsActive());
    EXPECT_TRUE(journal.empty());
    EXPECT_NEAR(value, 0.25f, 1e-3f);
    EXPECT_NEAR(yoyoValue, 0.25f, 1e-3f);  // loop 11 runs back
}

struct ClockCase {
    float timeScale;
    long gameEnd;  // 0: never
};

class TweenClockTest : public TweenFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, GameTimeFollowsTheTimeScaleAndRealTimeIgnoresIt) {
    world.Time().SetTimeScale(GetParam().timeScale);
    ValueTo(1.0f, 1.0f).OnComplete(Note("game"));
    float real = 0.0f;
    tweens.FloatTo([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f)
        .SetUpdateRealtime()
        .OnComplete(Note("real"));
    world.RunFrames(150);
    std::vector<std::string> expected{"real@60"};
    if (GetParam().gameEnd > 0) {
        // The journal is in time order: "game" comes before "real@60" when it ends earlier, as at
        // scale 2, and after it otherwise.
        expected.insert(GetParam().gameEnd < 60 ? expected.begin() : expected.end(),
                        "game@" + std::to_string(GetParam().gameEnd));
    }
    EXPECT_EQ(journal, expected);
    EXPECT_FLOAT_EQ(real, 1.0f);
    EXPECT_FLOAT_EQ(value, GetParam().gameEnd > 0 ? 1.0f : 0.0f);
}

// One second of game time takes 60 / timeScale frames: 120 at 0.5 and 30 at 2. At 0 game time
// stands still, so the value stays 0.
INSTANTIATE_TEST_SUITE_P(TimeScales, TweenClockTest,
                         ::testing::Values(ClockCase{0.0f, 0}, ClockCase{0.5f, 120}, ClockCase{2.0f, 30}));
