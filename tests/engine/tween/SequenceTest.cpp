/*
 * Plays sequences of tweens in a test world and checks where their targets stand and which
 * callbacks ran. The world advances 60 frames per second of game time, so 30 frames are 0.5 s, and
 * Note leaves entries such as "first@60" in the journal, a name and the frame it ran in. Tests
 * build a sequence, step the world, then compare positions and journal. Those on refused or stale
 * calls open a LogCapture just before the calls in question, so that only their messages are
 * counted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TweenFixture.h"
#include "engine/log/Log.h"

using engine::EaseType;
using engine::LogCapture;
using engine::LogLevel;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::Vec2;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

struct SequenceTest : TweenFixture {
    engine::Transform& t = mover.GetTransform();
    // Linear makes half the time half the way, which the expected positions below depend on.
    Tween Move(Vec2 to, float seconds) { return tweens.MoveTo(t, to, seconds).SetEase(EaseType::Linear); }
};

}  // namespace

// The second move must read its start when its turn comes, at {2, 0}. After 90 frames it is 0.5 s
// in, so the target stands at {2, 1}; a start read while building would be {0, 0}.
TEST_F(SequenceTest, AppendedTweensPlayOneAfterAnotherFromWhereTheLastStopped) {
    Sequence s = tweens.CreateSequence()
                     .Append(Move({2, 0}, 1.0f).OnComplete(Note("first")))
                     .Append(Move({2, 2}, 1.0f))
                     .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    world.RunFrames(30);
    ExpectNear(t.Position(), {1, 0});
    world.RunFrames(60);
    ExpectNear(t.Position(), {2, 1});
    world.RunFrames(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"first@60", "sequence@120"}));
    ExpectNear(t.Position(), {2, 2});
    EXPECT_EQ(tweens.TweenCount(), 0);
}

// Join starts with the tween appended before it, at 0 s, and adds no length. The inserted tween
// runs from 0.5 s to 1.5 s and stretches the timeline, so the end falls in frame 90 instead of 60.
TEST_F(SequenceTest, JoinAndInsertPlaceTweensAlongsideOthers) {
    tweens.CreateSequence()
        .Append(Move({2, 0}, 1.0f))
        .Join(tweens.ScaleTo(t, 3.0f, 1.0f).SetEase(EaseType::Linear))
        .Insert(0.5f, ValueTo(1.0f, 1.0f))
        .OnComplete(Note("end"));
    world.RunFrames(30);
    ExpectNear(t.Position(), {1, 0});
    ExpectNear(t.LocalScale(), {2, 2});
    EXPECT_NEAR(value, 0.0f, 1e-4f);
    world.RunFrames(30);
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    world.RunFrames(40);
    EXPECT_EQ(journal, (std::vector<std::string>{"end@90"}));
}

// Callbacks run by their time and not by the order they were added: "quarter" is added last but
// runs at 0.25 * 60 = frame 15. A callback at 0 s waits for the first frame, and one at the very
// end still comes before OnComplete.
TEST_F(SequenceTest, CallbacksRunInTheFrameTheirTimeIsReachedAndBeforeOnComplete) {
    Sequence s = tweens.CreateSequence()
                     .AppendCallback(Note("start"))
                     .Append(ValueTo(1.0f, 1.0f))
                     .AppendInterval(0.5f)
                     .AppendCallback(Note("after-interval"))
                     .InsertCallback(0.25f, Note("quarter"))
                     .OnComplete(Note("complete"));
    // Callbacks take no time: 1.0 s of tween plus 0.5 s of interval.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    world.RunFrames(100);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"start@1", "quarter@15", "after-interval@90", "complete@90"}));
}

TEST_F(SequenceTest, RestartLoopsRewindAndRunCallbacksEveryLoop) {
    tweens.CreateSequence()
        .Append(ValueTo(1.0f, 1.0f))
        .AppendCallback(Note("loop-end"))
        .SetLoops(2)
        .OnComplete(Note("complete"));
    world.RunFrames(75);
    // Frame 75 is 15 frames into the second loop, so the value has gone back to 0 and climbed to
    // 0.25.
    EXPECT_NEAR(value, 0.25f, 1e-4f);
    world.RunFrames(50);
    EXPECT_EQ(journal, (std::vector<std::string>{"loop-end@60", "loop-end@120", "complete@120"}));
    EXPECT_FLOAT_EQ(value, 1.0f);
}

// Two loops over a 2 s timeline take 240 frames. On the way back the second move is undone first:
// frame 150 is halfway through it, frame 210 halfway through the first move.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    tweens.CreateSequence()
        .Append(Move({2, 0}, 1.0f))
        .Append(Move({2, 2}, 1.0f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("complete"));
    world.RunFrames(150);  // 0.5 s into the way back
    ExpectNear(t.Position(), {2, 1});
    world.RunFrames(60);
    ExpectNear(t.Position(), {1, 0});
    world.RunFrames(40);
    ExpectNear(t.Position(), {0, 0});
    EXPECT_EQ(journal, (std::vector<std::string>{"complete@240"}));
}

// Completing at frame 30 finishes the first move and also runs the second, which has not begun.
// What was left on the timeline runs first, then OnComplete, then the tween's OnKill, and the
// sequence's own OnKill last.
TEST_F(SequenceTest, KillWithCompletePlaysEverythingLeftAtOnce) {
    Tween first = Move({2, 0}, 1.0f);
    Tween second = Move({2, 2}, 1.0f).OnKill(Note("second-killed"));
    Sequence s = tweens.CreateSequence().Append(first).Append(second).AppendCallback(Note("callback"));
    s.OnComplete(Note("complete")).OnKill(Note("killed"));
    world.RunFrames(30);
    s.Kill(true);
    ExpectNear(t.Position(), {2, 2});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"callback@30", "complete@30", "second-killed@30", "killed@30"}));
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
}

TEST_F(SequenceTest, KillStopsEveryTweenWhereItIs) {
    Tween move = Move({2, 0}, 1.0f);
    Sequence s = tweens.CreateSequence().Append(move).OnComplete(Note("complete"));
    world.RunFrames(30);
    s.Kill();
    // Long enough to pass frame 60, where the move would have ended, so any movement or late
    // OnComplete would show.
    world.RunFrames(60);
    ExpectNear(t.Position(), {1, 0});
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, ATweenInsideASequenceFollowsIt) {
    Tween move = Move({2, 0}, 1.0f);
    tweens.CreateSequence().Append(move);
    LogCapture log;
    move.Kill();
    move.SetEase(EaseType::InQuad);
    EXPECT_TRUE(move.IsActive());
    EXPECT_EQ(log.Count("the tween plays inside a sequence and follows it; ignored"), 2);
    world.RunFrames(30);
    // Had the InQuad call taken effect, the target would be at {0.5, 0}: a quarter of the way at
    // half the time.
    ExpectNear(t.Position(), {1, 0});
}

// Both handles hold the same slot index, so the index alone cannot tell the old sequence from the
// new one. Kill and Pause on the ended one are silent, while each of the three setters logs a
// warning.
TEST_F(SequenceTest, AStaleHandleNeverReachesTheSequenceThatReusesItsSlot) {
    Sequence old = tweens.CreateSequence().AppendInterval(0.5f);
    world.RunFrames(30);
    ASSERT_FALSE(old.IsActive());
    Sequence fresh = tweens.CreateSequence().Append(Move({2, 0}, 1.0f)).OnComplete(Note("fresh"));
    ASSERT_EQ(fresh.Id().index, old.Id().index);  // the freed slot is the next one used
    LogCapture log;
    old.Kill(true);
    old.Pause();
    EXPECT_TRUE(log.Lines().empty());  // ending an ended sequence is routine
    old.SetLoops(3).SetId("old").OnComplete(Note("old"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Sequence.SetLoops: the sequence has already ended (stale handle); ignored"));
    EXPECT_EQ(log.Count("the sequence has already ended (stale handle); ignored"), 3);
    // Nothing carries the id, so SetId did not leak into the new sequence.
    EXPECT_EQ(tweens.KillById("old"), 0);
    world.RunFrames(60);
    EXPECT_EQ(journal, (std::vector<std::string>{"fresh@90"}));
}

TEST_F(SequenceTest, DiesWithItsLinkAndIgnoresTheTimeScaleWhenRealtime) {
    engine::GameObject& owner = world.CreateObject("owner");
    Sequence linked = tweens.CreateSequence().Append(Move({2, 0}, 1.0f)).SetLink(owner);
    float real = 0.0f;
    tweens.CreateSequence()
        .Append(tweens.FloatTo([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f))
        .SetUpdateRealtime()
        .OnComplete(Note("real"));
    // With game time stopped the linked sequence cannot finish by playing, so only the loss of its
    // owner can end it. The realtime one still needs its 60 frames.
    world.Time().SetTimeScale(0.0f);
    world.Destroy(owner);
    world.RunFrames(70);
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"real@60"}));
}

// One way to get a tween that Append must turn down, with the message it must log.
struct RefusalCase {
    const char* name;
    std::function<Tween(SequenceTest&)> make;  // runs before the append
    std::string error;
};

class SequenceRefusalTest : public SequenceTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refused tween leaves the sequence empty and still ends by itself, with one journal entry. For
// InAnotherSequence that entry comes from the other sequence, so the OnComplete set here must not
// add a second.
TEST_P(SequenceRefusalTest, LeavesTheTweenPlayingOnItsOwn) {
    Tween tween = GetParam().make(*this);
    tween.OnComplete(Note("alone"));
    Sequence s = tweens.CreateSequence();
    LogCapture log;
    s.Append(tween);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error))
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_FLOAT_EQ(s.Duration(), 0.0f);
    tween.SetLoops(1);  // endless loops would never end on their own
    world.RunFrames(150);
    ASSERT_EQ(journal.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, SequenceRefusalTest,
    ::testing::Values(
        RefusalCase{"AlreadyPlaying",
                    [](SequenceTest& f) {
                        Tween tw = f.Move({1, 0}, 1.0f);
                        f.world.RunFrames(1);
                        return tw;
                    },
                    "Sequence.Append: the tween has already started playing; it keeps playing on its own"},
        RefusalCase{"EndlessLoops",
                    [](SequenceTest& f) {
                        return f.Move({1, 0}, 1.0f).SetLoops(-1);
                    },
                    "Sequence.Append: a tween with endless loops cannot play inside a sequence"},
        RefusalCase{"SpeedBased",
                    [](SequenceTest& f) {
                        // Speed-based, the 1.0f is read as units per second; one unit of distance
                        // still takes 1 s, well inside the 150 frames.
                        return f.Move({1, 0}, 1.0f).SetSpeedBased();
                    },
                    "Sequence.Append: a speed-based tween cannot play inside a sequence"},
        RefusalCase{"InAnotherSequence",
                    [](SequenceTest& f) {
                        Tween tw = f.Move({1, 0}, 1.0f);
                        f.tweens.CreateSequence().Append(tw).OnComplete(f.Note("alone"));
                        return tw;
                    },
                    "Sequence.Append: the tween already belongs to a sequence"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, ASequenceCannotChangeOnceItPlays) {
    Sequence s = tweens.CreateSequence().Append(Move({1, 0}, 1.0f));
    world.RunFrames(1);
    LogCapture log;
    // Refused calls still return a usable sequence, so the chain goes on and each of its three
    // calls logs once.
    s.Append(ValueTo(1.0f, 1.0f)).AppendInterval(1.0f).AppendCallback([] {});
    EXPECT_EQ(log.Count("the sequence is already playing; build it in the frame it is created"), 3);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    // Declared before it is assigned because the callback captures it by reference; by the time
    // the callback runs, s refers to the finished sequence.
    Sequence s;
    s = tweens.CreateSequence()
            .Append(Move({2, 0}, 1.0f))
            .InsertCallback(0.5f, [&] { s.Kill(); })
            .InsertCallback(0.5f, Note("never"))
            .OnKill(Note("killed"));
    world.RunFrames(60);
    // Both callbacks are due at 0.5 s and run in the order they were added, so the kill must stop
    // the second within the same frame. The move has already been applied for that frame: {1, 0},
    // not the 0.967 of frame 29.
    EXPECT_EQ(journal, (std::vector<std::string>{"killed@30"}));
    ExpectNear(t.Position(), {1, 0});
}
