/*
 * Checks the shared waits: durations are keyed by whole hundredths of a second, equal keys give
 * the same wait object, and one object can hold several routines at once.
 */
#include <gtest/gtest.h>

#include "ServicesTest.h"
#include "engine/runtime/GameObject.h"
#include "services/waits/Yielders.h"

namespace {

// Marks once after each of two equal waits, so the count tells how far a routine has come.
class Waiter : public engine::Component {
public:
    engine::Routine WaitThenMark(float seconds) {
        co_await Yielders::Get(seconds);
        ++marks;
        co_await Yielders::Get(seconds);
        ++marks;
    }
    int marks = 0;
};

}  // namespace

TEST(YieldersTest, DurationsShareAWaitByTwoDecimals) {
    EXPECT_EQ(&Yielders::Get(0.4f), &Yielders::Get(0.4f));
    // 0.401 rounds to 40 hundredths and so shares the wait for 0.4, while 0.41 gives 41 and a wait
    // of its own.
    EXPECT_EQ(&Yielders::Get(0.4f), &Yielders::Get(0.401f));
    EXPECT_NE(&Yielders::Get(0.4f), &Yielders::Get(0.41f));
    EXPECT_DOUBLE_EQ(Yielders::Get(0.401f).Seconds(), 0.4);
}

// The fractions are exact in binary, so these are true halves: 12.5 goes down to 12 and 37.5 up to
// 38.
TEST(YieldersTest, HalvesRoundToEven) {
    const struct {
        float seconds;
        std::int64_t hundredths;
    } cases[] = {{0.125f, 12}, {0.375f, 38}, {0.625f, 62},  {0.875f, 88},
                 {1.5f, 150},  {0.0f, 0},    {-0.125f, -12}};
    for (const auto& c : cases) {
        EXPECT_EQ(Yielders::Hundredths(c.seconds), c.hundredths) << c.seconds;
    }
}

TEST(YieldersTest, NotANumberWaitsAFrame) {
    EXPECT_EQ(Yielders::Hundredths(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_GT(Yielders::Hundredths(std::numeric_limits<float>::infinity()), -1);
}

TEST_F(ServicesTest, SharedWaitResumesEveryRoutineOnGameTime) {
    auto& a = world.CreateObject("A").AddComponent<Waiter>();
    auto& b = world.CreateObject("B").AddComponent<Waiter>();
    a.StartRoutine(a.WaitThenMark(0.5f));
    b.StartRoutine(b.WaitThenMark(0.5f));
    world.RunFor(0.45);
    EXPECT_EQ(a.marks + b.marks, 0);
    world.RunFor(0.1);
    EXPECT_EQ(a.marks, 1);
    EXPECT_EQ(b.marks, 1);
    // At half speed 0.6 seconds bring only 0.3 of game time, too little for the second wait of
    // 0.5. Another 0.5 seconds add 0.25, which is enough.
    world.Time().SetTimeScale(0.5f);
    world.RunFor(0.6);
    EXPECT_EQ(a.marks, 1) << "game time runs at half speed";
    world.RunFor(0.5);
    EXPECT_EQ(a.marks, 2);
}
