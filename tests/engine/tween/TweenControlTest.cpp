/*
 * Covers the life of single tweens: how they end, who may end them, when callbacks run, how the
 * pool grows and what happens to bad arguments. Most tests start a tween on the fixture's value,
 * step the world at 60 frames per second and compare the journal, whose entries read name@frame.
 * Handles to ended tweens stay in use on purpose, since pool slots are handed out again. Several
 * callbacks kill or start tweens while the system is in the middle of a frame, so the order of
 * events within one frame matters here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TweenFixture.h"
#include "engine/log/Log.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::LoopType;
using engine::Tween;

using TweenControlTest = TweenFixture;

// ---------------------------------------------------------------- kill

struct KillCase {
    const char* name;
    bool complete;
    // -1 loops without end.
    int loops;
    LoopType type;
    // Checked after 60 more frames, so a tween that kept running after the kill would show.
    float valueAfter;
    std::vector<std::string> calls;
};

class TweenKillTest : public TweenFixture, public ::testing::WithParamInterface<KillCase> {};

// The kill comes halfway through the first loop, at value 0.5. The journal is compared twice:
// right after the kill, because the callbacks must run inside Kill, and again later, because they
// must not run a second time.
TEST_P(TweenKillTest, EndsAtOnceAndCompletesOnlyWhenAsked) {
    const KillCase& c = GetParam();
    Tween t = ValueTo(1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete(Note("complete")).OnKill(Note("kill"));
    world.RunFrames(30);
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(journal, c.calls);
    world.RunFrames(60);
    EXPECT_NEAR(value, c.valueAfter, 1e-4f);
    EXPECT_EQ(journal, c.calls);
}

// Completing lands where the last loop would end. Two yoyo loops go 0 to 1 and back, so the value
// is 0; endless loops have no last one and stop at the end value, 1. OnComplete comes before
// OnKill, and a plain kill skips OnComplete.
INSTANTIATE_TEST_SUITE_P(
    Kills, TweenKillTest,
    ::testing::Values(
        KillCase{"Plain", false, 1, LoopType::Restart, 0.5f, {"kill@30"}},
        KillCase{"Complete", true, 1, LoopType::Restart, 1.0f, {"complete@30", "kill@30"}},
        KillCase{"CompleteEvenYoyoEndsAtTheStart", true, 2, LoopType::Yoyo, 0.0f, {"complete@30", "kill@30"}},
        KillCase{"CompleteEndlessEndsAtTheEnd", true, -1, LoopType::Yoyo, 1.0f, {"complete@30", "kill@30"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Killed during its 5 s delay, before a single frame has run, the tween must still take the value
// from 3 to its end at 1.
TEST_F(TweenControlTest, CompletingATweenThatHasNotStartedReadsItsStartFirst) {
    value = 3.0f;
    Tween t = ValueTo(1.0f, 1.0f).SetDelay(5.0f);
    t.Kill(true);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

// The old handle shares its slot index with the new tween, yet must neither compare equal to it
// nor act on it. Kill and Pause stay silent; a setter warns, as its effect is lost.
TEST_F(TweenControlTest, AStaleHandleNeverReachesTheTweenThatReusesItsSlot) {
    Tween old = ValueTo(1.0f, 0.5f);
    world.RunFrames(30);
    ASSERT_FALSE(old.IsActive());
    Tween fresh = ValueTo(2.0f, 1.0f);
    ASSERT_EQ(fresh.Id().index, old.Id().index);  // the freed slot is the next one used
    LogCapture log;
    old.Kill();
    old.Pause();
    EXPECT_TRUE(log.Lines().empty());  // ending an ended tween is routine
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    old.SetEase(engine::EaseType::InQuad);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Tween.SetEase: the tween has already ended (stale handle); ignored"));
    EXPECT_FALSE(old == fresh);
}

// A default-made handle was never tied to a tween, so even setters pass without a warning, unlike
// those of a stale handle.
TEST_F(TweenControlTest, AnEmptyHandleIsSilent) {
    LogCapture log;
    Tween none;
    none.SetEase(engine::EaseType::InQuad).OnComplete([] {}).Kill(true);
    EXPECT_FALSE(none.IsActive());
    EXPECT_FLOAT_EQ(none.Duration(), 0.0f);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TweenControlTest, PauseHoldsTheTweenUntilPlay) {
    Tween t = ValueTo(1.0f, 1.0f).OnComplete(Note("end"));
    world.RunFrames(30);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    world.RunFrames(60);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-4f);
    t.Play();
    // Half a second is left: 30 frames played, 60 paused and 30 more give frame 120.
    world.RunFrames(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"end@120"}));
}

// ---------------------------------------------------------------- links

TEST_F(TweenControlTest, ALinkedTweenDiesWithItsObjectWithoutCompleting) {
    engine::GameObject& owner = world.CreateObject("owner");
    Tween t = ValueTo(1.0f, 1.0f).SetLink(owner).OnComplete(Note("complete")).OnKill(Note("kill"));
    world.RunFrames(30);
    world.Destroy(owner);
    world.RunFrames(1);  // freed at the end of this frame
    EXPECT_TRUE(t.IsActive());
    // The owner is still there while frame 31 runs, so the tween lives through it. Frame 32 is the
    // first to find the owner gone, hence kill@32 and no "complete".
    world.RunFrames(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"kill@32"}));
}

TEST_F(TweenControlTest, ALinkToAComponentEndsWithTheComponent) {
    auto& part = world.CreateObject("owner").AddComponent<engine::Component>();
    Tween t = ValueTo(1.0f, 1.0f).SetLink(part);
    // Only the component is destroyed and its object stays, so the link has to follow the
    // component itself.
    world.Destroy(part);
    world.RunFrames(2);
    EXPECT_FALSE(t.IsActive());
}

// Under the address sanitizer this also proves the freed transform is never touched.
TEST_F(TweenControlTest, TransformTweensEndWhenTheirObjectIsFreed) {
    engine::GameObject& coin = world.CreateObject("coin");
    // None of these calls SetLink: a tween on a transform must end with that transform by itself.
    // At frame 10 the path tween is still in its delay, so a tween that has not started moving is
    // covered as well.
    std::vector<Tween> flights{
        tweens.MoveTo(coin.GetTransform(), {5, 5}, 1.0f).OnComplete(Note("complete")),
        tweens.ScaleTo(coin.GetTransform(), 2.0f, 1.0f),
        tweens.RotateTo(coin.GetTransform(), 90.0f, 1.0f),
        tweens.PathTo(coin.GetTransform(), {{1, 1}, {2, 2}}, 1.0f).SetDelay(0.5f),
    };
    world.RunFrames(10);
    world.Destroy(coin);
    // Goes past frame 60, where the move would have completed, so a missed kill would show up in
    // the journal.
    world.RunFrames(90);
    for (const Tween& t : flights) {
        EXPECT_FALSE(t.IsActive());
    }
    EXPECT_TRUE(journal.empty());
}

// ---------------------------------------------------------------- callbacks

TEST_F(TweenControlTest, OnUpdateRunsEveryFrameThenOnCompleteThenOnKill) {
    int updates = 0;
    ValueTo(1.0f, 0.5f).OnUpdate([&] { ++updates; }).OnComplete(Note("complete")).OnKill(Note("kill"));
    world.RunFrames(40);
    // 0.5 s is 30 frames, and the last of them counts as an update too; the 10 frames after the
    // end add none.
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete@30", "kill@30"}));
}

TEST_F(TweenControlTest, ACallbackMayKillItsOwnTween) {
    int updates = 0;
    // Declared first so that the callback can capture it by reference; it is assigned before the
    // first frame runs.
    Tween self;
    self = ValueTo(1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        self.Kill();
    });
    Tween completer;
    float other = 0.0f;
    completer = tweens.FloatTo([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
                    .OnUpdate([&] { completer.Kill(true); })
                    .OnComplete(Note("complete"));
    world.RunFrames(10);
    // Killed inside its first update, the tween gets no second one. The other tween completes
    // itself from its own update, so its value jumps to 1 and "complete" is noted in frame 1.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FLOAT_EQ(other, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete@1"}));
}

TEST_F(TweenControlTest, CompletingFromInsideOnCompleteDoesNotRunItTwice) {
    Tween t;
    t = ValueTo(1.0f, 0.5f).OnComplete([&] {
        journal.push_back("complete");
        // The tween is already completing here, so this call must not start OnComplete again,
        // which would recurse without end.
        t.Kill(true);
    });
    world.RunFrames(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete"}));
}

// Both tweens are due to end in frame 60. The one created first is handled first and kills the
// other before its turn, so "second" must not appear.
TEST_F(TweenControlTest, ATweenKilledByAnEarlierCallbackOfTheSameFrameNeverCompletes) {
    Tween second;
    ValueTo(1.0f, 1.0f).OnComplete([&] {
        journal.push_back("first");
        second.Kill();
    });
    float other = 0.0f;
    second = tweens.FloatTo([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
                 .OnComplete(Note("second"));
    world.RunFrames(70);
    EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}

// New tweens grow the pool while the system walks it; nothing may move under it.
TEST_F(TweenControlTest, CallbacksMayStartManyTweensWhileTheFrameRuns) {
    // Room for two tweens only, so the pool has to grow several times while OnUpdate is still
    // running inside it.
    tweens.SetCapacity(2, 1);
    LogCapture log;
    // Sized once and never resized: the tweens below keep references to its elements until they
    // end.
    std::vector<float> values(40, 0.0f);
    int started = 0;
    ValueTo(1.0f, 0.1f).OnUpdate([&] {
        for (int i = 0; i < 5 && started < 40; ++i, ++started) {
            float& v = values[static_cast<std::size_t>(started)];
            tweens.FloatTo([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f);
        }
    });
    world.RunFrames(60);
    EXPECT_EQ(started, 30);  // 5 per frame for the 6 frames of 0.1 s
    for (int i = 0; i < started; ++i) {
        EXPECT_FLOAT_EQ(values[static_cast<std::size_t>(i)], 1.0f) << i;
    }
    EXPECT_EQ(tweens.TweenCount(), 0);
    // In the sixth frame the 30 started tweens and the one starting them are alive together, and
    // the capacity stays raised after they end.
    EXPECT_GE(tweens.TweenCapacity(), 31);
}

// ---------------------------------------------------------------- bulk kills

TEST_F(TweenControlTest, KillByIdEndsEveryTweenAndSequenceWithThatId) {
    float a = 0, b = 0;
    Tween coin1 = ValueTo(1.0f, 1.0f).SetId("coin");
    Tween coin2 = tweens.FloatTo([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).SetId("coin");
    engine::Sequence coinSequence = tweens.CreateSequence().SetId("coin");
    Tween bar = tweens.FloatTo([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f).SetId("bar");
    // Two tweens and one sequence; tweens and sequences are searched and counted together.
    EXPECT_EQ(tweens.KillById("coin"), 3);
    EXPECT_FALSE(coin1.IsActive());
    EXPECT_FALSE(coin2.IsActive());
    EXPECT_FALSE(coinSequence.IsActive());
    EXPECT_TRUE(bar.IsActive());
    LogCapture log;
    // An empty id is refused with an error and ends nothing.
    EXPECT_EQ(tweens.KillById(""), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "TweenSystem.KillById: the id is empty"));
    EXPECT_TRUE(bar.IsActive());
}

// Targets are matched by address. MoveTo and ScaleTo mark their transform as the target without
// being asked, so both tweens of the mover end while the one on the other object goes on. The true
// argument completes them, which puts the mover at {1, 1}.
TEST_F(TweenControlTest, KillTargetEndsTheTweensOfOneTargetOnly) {
    engine::GameObject& other = world.CreateObject("other");
    Tween move = tweens.MoveTo(mover.GetTransform(), {1, 1}, 1.0f);
    Tween scale = tweens.ScaleTo(mover.GetTransform(), 2.0f, 1.0f);
    Tween elsewhere = tweens.MoveTo(other.GetTransform(), {1, 1}, 1.0f);
    EXPECT_EQ(tweens.KillTarget(&mover.GetTransform(), true), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(elsewhere.IsActive());
    EXPECT_EQ(mover.GetTransform().Position(), (engine::Vec2{1, 1}));

    float volume = 1.0f;  // a fade marked with what it fades
    Tween fade =
        tweens.FloatTo([&] { return volume; }, [&](float v) { volume = v; }, 0.0f, 1.0f).SetTarget(&volume);
    EXPECT_EQ(tweens.KillTarget(&volume), 1);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(tweens.KillTarget(nullptr), 0);
    EXPECT_TRUE(elsewhere.IsActive());
}

// No frame has run, so both notes carry frame 0. Both tweens write the same value and complete in
// the order they were made, which leaves the 2 of the later one.
TEST_F(TweenControlTest, KillAllWithCompleteRunsEveryOnComplete) {
    ValueTo(1.0f, 1.0f).OnComplete(Note("a"));
    ValueTo(2.0f, 1.0f).OnComplete(Note("b"));
    EXPECT_EQ(tweens.KillAll(true), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a@0", "b@0"}));
    EXPECT_FLOAT_EQ(value, 2.0f);
    EXPECT_EQ(tweens.TweenCount(), 0);
}

// ---------------------------------------------------------------- capacity

TEST_F(TweenControlTest, GoingBeyondTheCapacityGrowsItWithOneWarning) {
    // The fifth tween raises 4 to 8, which is just enough for all eight, and the third sequence
    // raises 2 to 4. That makes one warning for each pool, two lines in all.
    tweens.SetCapacity(4, 2);
    LogCapture log;
    for (int i = 0; i < 8; ++i) {
        ValueTo(1.0f, 1.0f);
    }
    tweens.CreateSequence();
    tweens.CreateSequence();
    tweens.CreateSequence();
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "TweenSystem: more than 4 tweens at once; capacity raised to 8 (set it at start-up "
                     "with SetCapacity)"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "TweenSystem: more than 2 sequences at once; capacity raised to 4"));
    // The empty sequences do not count as tweens.
    EXPECT_EQ(tweens.TweenCount(), 8);
    world.RunFrames(60);
    EXPECT_EQ(tweens.TweenCount(), 0);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(TweenControlTest, TheGamesCapacityIsReservedUpFront) {
    tweens.SetCapacity(200, 125);
    EXPECT_EQ(tweens.TweenCapacity(), 200);
    EXPECT_EQ(tweens.SequenceCapacity(), 125);
    LogCapture log;
    // One bad number refuses the whole call: 10 sequences would be valid, yet the count stays at
    // 125.
    tweens.SetCapacity(0, 10);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     "TweenSystem.SetCapacity: capacities must be 1 or more (got 0 tweens, 10 sequences)"));
    EXPECT_EQ(tweens.SequenceCapacity(), 125);
}

// ---------------------------------------------------------------- bad input

struct BadInputCase {
    const char* name;
    std::function<Tween(TweenFixture&)> make;
    // Text that must appear in the log as an error while the tween is being built.
    std::string error;
    long endFrame;  // the tween still plays out and completes
};

class TweenBadInputTest : public TweenFixture, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(TweenBadInputTest, IsReportedAndTheTweenStillEnds) {
    // Has to exist before make runs, because the errors are logged while the tween is built and
    // not while it plays.
    LogCapture log;
    GetParam().make(*this).OnComplete(Note("end"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    world.RunFrames(130);
    EXPECT_EQ(journal, (std::vector<std::string>{"end@" + std::to_string(GetParam().endFrame)}));
}

// An end frame of 1 means that the bad duration or speed leaves no playing time, so the tween
// completes in the first frame. 60 means that the tween keeps its normal 1 s: zero loops still
// play once, a negative delay adds no wait, and an empty path or setter runs its time with nothing
// to move.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TweenBadInputTest,
    ::testing::Values(
        BadInputCase{"NegativeDuration", [](TweenFixture& f) { return f.ValueTo(1.0f, -2.0f); },
                     "TweenSystem.FloatTo: duration -2.000000 is not a finite time of 0 or more", 1},
        BadInputCase{"ZeroLoops", [](TweenFixture& f) { return f.ValueTo(1.0f, 1.0f).SetLoops(0); },
                     "Tween.SetLoops: loop count 0 is not valid", 60},
        BadInputCase{"NegativeDelay", [](TweenFixture& f) { return f.ValueTo(1.0f, 1.0f).SetDelay(-1.0f); },
                     "Tween.SetDelay: delay -1.000000 s is not a finite time", 60},
        BadInputCase{"ZeroSpeed",
                     [](TweenFixture& f) {
                         // Once speed-based, the last argument of MoveTo is a speed and no longer
                         // a duration, so the 0 is reported by SetSpeedBased and not by MoveTo.
                         return f.tweens.MoveTo(f.mover.GetTransform(), {1, 0}, 0.0f).SetSpeedBased();
                     },
                     "Tween.SetSpeedBased: a speed of 0.000000 units per second is not above 0", 1},
        BadInputCase{"EmptyPath",
                     [](TweenFixture& f) { return f.tweens.PathTo(f.mover.GetTransform(), {}, 1.0f); },
                     "TweenSystem.PathTo: the path has no points", 60},
        BadInputCase{"NoSamples",
                     [](TweenFixture& f) {
                         // The final 0 is the number of samples per segment.
                         return f.tweens.PathTo(f.mover.GetTransform(), {{1, 0}}, 1.0f, 0);
                     },
                     "TweenSystem.PathTo: 0 samples per segment is below 1; using 10", 60},
        BadInputCase{"EmptySetter",
                     [](TweenFixture& f) { return f.tweens.FloatTo([] { return 0.0f; }, nullptr, 1, 1); },
                     "TweenSystem.FloatTo: the getter or setter is empty", 60}),
    [](const auto& info) { return std::string(info.param.name); });
