/*
 * Tests when coroutine routines start, resume and end in a World that is stepped by hand. The
 * tests start a routine on Host, advance by frames or seconds, then read Host's log, where an
 * entry such as "end@90" carries the frame in which the wait ended. The expected numbers rest on
 * 60 frames per second, so 1.5 s takes 90 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/World.h"

using engine::Routine;
using engine::World;

namespace {

struct Host : engine::Component {
    std::vector<std::string> log;

    // Calling this only creates a suspended coroutine; StartRoutine runs the body up to the first
    // co_await. InactiveComponentStartsNothing depends on that when it expects not even "begin" in
    // the log.
    Routine WaitGame(double seconds) {
        log.push_back("begin");
        co_await engine::Wait(seconds);
        log.push_back("end@" + std::to_string(GetWorld().Time().FrameCount()));
    }
    Routine WaitReal(double seconds) {
        co_await engine::WaitRealtime(seconds);
        log.push_back("real@" + std::to_string(GetWorld().Time().FrameCount()));
    }
    Routine Frames() {
        co_await engine::NextFrame();
        log.push_back("f1@" + std::to_string(GetWorld().Time().FrameCount()));
        co_await engine::NextFrame();
        log.push_back("f2@" + std::to_string(GetWorld().Time().FrameCount()));
    }
    Routine DisableSelf() {
        co_await engine::NextFrame();
        Object().SetActive(false);
        log.push_back("after-disable");  // still runs: the frame is freed once it suspends
        co_await engine::NextFrame();
        log.push_back("never");
    }
};

struct Fixture : ::testing::Test {
    // Must be declared before host, whose initializer creates the object in it.
    World world;
    Host& host = world.CreateObject("host").AddComponent<Host>();
};

}  // namespace

using RoutineTest = Fixture;

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnce) {
    host.StartRoutine(host.WaitGame(1.0));
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin"}));
}

TEST_F(RoutineTest, GameTimeWaitEndsInTheFirstFrameAfterItsTime) {
    host.StartRoutine(host.WaitGame(1.5));
    world.RunFrames(89);
    EXPECT_EQ(host.log.size(), 1u);
    world.RunFrames(1);
    EXPECT_EQ(host.log.back(), "end@90");
}

TEST_F(RoutineTest, TimeScaleStopsGameWaitsButNotRealWaits) {
    // At scale 0 game time stands still, but real time still gains 1/60 s a frame, so the 0.5 s
    // real wait ends in frame 30.
    world.Time().SetTimeScale(0);
    host.StartRoutine(host.WaitGame(0.5));
    host.StartRoutine(host.WaitReal(0.5));
    world.RunFrames(120);
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin", "real@30"}));
}

TEST_F(RoutineTest, ZeroWaitAndNextFrameResumeOneFrameLater) {
    host.StartRoutine(host.WaitGame(0));
    host.StartRoutine(host.Frames());
    world.RunFrames(2);
    // Both routines resume in frame 1, in the order they were started.
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin", "end@1", "f1@1", "f2@2"}));
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDisabledOrDestroyed) {
    host.StartRoutine(host.WaitGame(0.1));
    host.SetEnabled(false);
    world.RunFor(1);
    EXPECT_EQ(host.log.size(), 1u);
    EXPECT_EQ(world.Routines().Count(), 0u);

    host.SetEnabled(true);
    host.StartRoutine(host.WaitGame(0.1));
    world.Destroy(host.Object());
    // The host is freed: a resumed routine would write into freed memory,
    // which the sanitizer build reports.
    world.RunFor(1);
    // The log went with the host, so the count is the one thing left to check.
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDisablesItsOwnerEndsCleanly) {
    host.StartRoutine(host.DisableSelf());
    world.RunFrames(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"after-disable"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveComponentStartsNothing) {
    host.Object().SetActive(false);
    EXPECT_EQ(host.StartRoutine(host.WaitGame(0.1)), 0u);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(RoutineTest, InvokeRepeatingKeepsItsRate) {
    int calls = 0;
    host.InvokeRepeating([&] { ++calls; }, 0.5f, 1.0f);
    // The next call would be due at 3.5 s, well past the end of the run.
    world.RunFor(2.6);
    EXPECT_EQ(calls, 3);  // at 0.5, 1.5 and 2.5 s
}

TEST_F(RoutineTest, WaitUntilResumesWhenTheConditionHolds) {
    bool flag = false;
    bool resumed = false;
    // The closure stays in a named variable because the coroutine reads its captures through it
    // after each resume; a temporary closure would be gone by then.
    auto routine = [&]() -> Routine {
        co_await engine::WaitUntil([&] { return flag; });
        resumed = true;
    };
    host.StartRoutine(routine());
    world.RunFrames(5);
    EXPECT_FALSE(resumed);
    flag = true;
    world.RunFrames(1);
    EXPECT_TRUE(resumed);
}
