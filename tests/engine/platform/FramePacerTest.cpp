/*
 * Runs FramePacer's timing on a clock that moves when a test moves it or when the pacer sleeps, so
 * frame times can be checked without waiting. A frame goes from BeginFrame through the test's own
 * clock step to WaitForNextFrame, and the next BeginFrame returns the time since the previous one.
 */
#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono_literals;

// A clock the test moves by hand; sleeping moves it to the wake-up time.
struct FakeTime {
    FramePacer::Clock::time_point now{};
    std::vector<FramePacer::Clock::duration> sleeps;

    // The lambdas hold this, so the FakeTime must outlive the pacer and stay where it is.
    FramePacer::Hooks Hooks() {
        return {[this] { return now; },
                [this](FramePacer::Clock::time_point until) {
                    sleeps.push_back(until - now);
                    now = until;
                }};
    }
};

TEST(FramePacerTest, SleepsWhatIsLeftOfTheFrameMeasuredFromItsStart) {
    FakeTime time;
    FramePacer pacer(50.0, time.Hooks());  // 20 ms a frame
    EXPECT_EQ(pacer.BeginFrame(), 0.0f) << "the first frame has no predecessor";
    time.now += 5ms;  // the frame's own work
    pacer.WaitForNextFrame();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps[0], 15ms);
    EXPECT_NEAR(pacer.BeginFrame(), 0.020f, 1e-6f);
}

TEST(FramePacerTest, ALateFrameStartsTheNextAtOnceWithoutCatchingUp) {
    FakeTime time;
    FramePacer pacer(50.0, time.Hooks());
    pacer.BeginFrame();
    time.now += 45ms;
    pacer.WaitForNextFrame();
    EXPECT_TRUE(time.sleeps.empty());
    EXPECT_NEAR(pacer.BeginFrame(), 0.045f, 1e-6f);
    // This frame began at 45 ms, so 1 ms of work leaves 20 - 1 = 19 ms; a fixed schedule of 20,
    // 40, 60 ms would leave 14.
    time.now += 1ms;
    pacer.WaitForNextFrame();
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_EQ(time.sleeps[0], 19ms) << "the next frame gets its full period, not the lost time back";
}

TEST(FramePacerTest, ABackgroundRateIsMeasuredFromTheSameFrameStart) {
    FakeTime time;
    FramePacer pacer(60.0, time.Hooks());
    pacer.BeginFrame();
    time.now += 10ms;
    // A 10 Hz period is 100 ms, less the 10 already spent; ceil absorbs a result a fraction below
    // 90.
    EXPECT_EQ(std::chrono::ceil<std::chrono::milliseconds>(pacer.Remaining(10.0)), 90ms);
    EXPECT_EQ(pacer.Remaining(0.0), FramePacer::Clock::duration::zero());
}

TEST(FramePacerTest, RatesThatMakeNoSenseKeepTheDefault) {
    for (double rate :
         {0.0, -30.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        FramePacer pacer(rate);
        EXPECT_EQ(pacer.Rate(), FramePacer::kDefaultRate) << rate;
    }
    FramePacer pacer;
    pacer.SetRate(144.0);
    EXPECT_EQ(pacer.Rate(), 144.0);
}

}  // namespace
}  // namespace engine
