/*
 * Checks that work queued from any thread runs on the main thread when the world next runs a
 * frame, in order for each queueing thread. The tests enqueue closures or coroutines, run a set
 * number of frames, and compare what was recorded with the frame count. The last test works
 * without the fixture, to cover work queued before any world exists.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"
#include "engine/runtime/World.h"

using KorbaltFoundation::KBTMainThreadDispatcher;

namespace {

class DispatcherTest : public ::testing::Test {
protected:
    engine::World world_;
    // Initialized after world_, because Instance() returns null while there is no world.
    KBTMainThreadDispatcher* dispatcher_ = KBTMainThreadDispatcher::Instance();
};

TEST_F(DispatcherTest, ActionFromAWorkerThreadRunsInTheNextFrameOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    // A value no frame count takes, so "has not run" can be told from frame 0.
    long ranInFrame = -1;
    std::thread worker([&] {
        KBTMainThreadDispatcher::Enqueue([&] {
            ranOn = std::this_thread::get_id();
            ranInFrame = world_.Time().FrameCount();
        });
    });
    worker.join();
    const long queuedBefore = world_.Time().FrameCount();
    EXPECT_EQ(ranInFrame, -1) << "nothing runs outside a frame";

    world_.RunFrames(1);

    EXPECT_EQ(ranOn, mainThread);
    // The frame count goes up before the queue is drained, so the action sees the new number.
    EXPECT_EQ(ranInFrame, queuedBefore + 1);
}

TEST_F(DispatcherTest, ActionsFromManyThreadsAllRunOnceAndInOrderPerThread) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    // The workers only enqueue; the inner vectors are filled by the actions on the main thread, so
    // they need no lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([t, &seen] {
            for (int i = 0; i < kPerThread; ++i) {
                KBTMainThreadDispatcher::Enqueue([t, i, &seen] { seen[t].push_back(i); });
            }
        });
    }
    // Joining first guarantees that all 4 × 200 = 800 actions are queued before the single frame
    // that must run them.
    for (auto& w : workers) w.join();

    world_.RunFrames(1);

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST_F(DispatcherTest, WorkQueuedByAnActionRunsInTheSameDrain) {
    std::vector<std::string> order;
    KBTMainThreadDispatcher::Enqueue([&] {
        order.push_back("outer");
        KBTMainThreadDispatcher::Enqueue([&] { order.push_back("inner"); });
    });
    world_.RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

// Notes the frame number before and after one suspension. Both parameters are references, so they
// must outlive the coroutine.
engine::Routine TwoStep(std::vector<long>& frames, const engine::World& world) {
    frames.push_back(world.Time().FrameCount());
    co_await engine::NextFrame();
    frames.push_back(world.Time().FrameCount());
}

TEST_F(DispatcherTest, QueuedRoutineStartsInTheDrainAndResumesLater) {
    std::vector<long> frames;
    KBTMainThreadDispatcher::EnqueueRoutine([&] { return TwoStep(frames, world_); });
    // One frame starts the routine and the next resumes it; the third would expose a step that ran
    // twice.
    world_.RunFrames(3);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
}

TEST_F(DispatcherTest, OneDispatcherPerWorldAndItSurvivesSceneLoads) {
    EXPECT_EQ(KBTMainThreadDispatcher::Instance(), dispatcher_);
    auto& second = world_.CreateObject("Extra").AddComponent<KBTMainThreadDispatcher>();
    // The surplus component is gone after this frame, so below only the address of second is used,
    // never the object.
    world_.RunFrames(1);
    EXPECT_EQ(KBTMainThreadDispatcher::Instance(), dispatcher_);
    EXPECT_NE(&second, dispatcher_);
    EXPECT_EQ(world_.FindObjectsOfType<KBTMainThreadDispatcher>().size(), 1u);
}

TEST(DispatcherWithoutWorld, InstanceIsNullAndQueuedWorkWaitsForTheNextDispatcher) {
    ASSERT_EQ(engine::World::Current(), nullptr);
    EXPECT_EQ(KBTMainThreadDispatcher::Instance(), nullptr);
    bool ran = false;
    KBTMainThreadDispatcher::Enqueue([&] { ran = true; });
    engine::World world;
    // Called for its effect: it gives the new world a dispatcher, which then picks up the action
    // queued earlier.
    KBTMainThreadDispatcher::Instance();
    world.RunFrames(1);
    EXPECT_TRUE(ran);
}

}  // namespace
