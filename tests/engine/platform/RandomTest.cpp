/*
 * Checks that Random gives a repeatable sequence for a seed and keeps to its bounds. Integer
 * ranges exclude the top, while float ranges may reach both ends. The generators use fixed seeds,
 * so the statistical checks don't vary from run to run.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace engine {
namespace {

std::vector<int> Draw(Random& random, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(random.Range(0, 1000));
    return out;
}

TEST(RandomTest, ASeedFixesTheSequence) {
    Random a(42);
    Random b(42);
    Random c(43);
    const std::vector<int> first = Draw(a, 50);
    EXPECT_EQ(first, Draw(b, 50));
    EXPECT_NE(first, Draw(c, 50));
    // Goes back to the start although a has already made 50 draws.
    a.Seed(42);
    EXPECT_EQ(Draw(a, 50), first);
}

TEST(RandomTest, SequencesAreTheSameOnEveryMachine) {
    // Recorded once; a change here changes every seeded run the game replays.
    Random random(2024);
    EXPECT_EQ(Draw(random, 5), (std::vector<int>{461, 442, 471, 425, 178}));
}

TEST(RandomTest, IntegerRangeExcludesItsTopAndCoversEverything) {
    Random random(7);
    // One counter for each of -2 to 3, shifted by 2 to index from 0; 6000 draws over 6 values give
    // about 1000 each.
    std::vector<int> hits(6, 0);
    for (int i = 0; i < 6000; ++i) {
        const int v = random.Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        ++hits[static_cast<std::size_t>(v + 2)];
    }
    for (int h : hits) EXPECT_NEAR(h, 1000, 150);
}

TEST(RandomTest, IntegerRangeEdges) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    // An empty or reversed integer range yields its first argument, whereas reversed float bounds
    // may give a value between the two.
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(3, 4), 3);
    bool sawNegative = false;
    bool sawPositive = false;
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, doesn't fit in an int, so a signed subtraction would
        // overflow.
        const int v = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomTest, FloatsStayWithinTheirInclusiveRange) {
    Random random(9);
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        low = std::min(low, v);
        high = std::max(high, v);
        const float r = random.Range(0.1f, 0.3f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        const float reversed = random.Range(2.0f, -2.0f);
        ASSERT_GE(reversed, -2.0f);
        ASSERT_LE(reversed, 2.0f);
    }
    // About 20 of 20000 even draws fall into the lowest thousandth.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

}  // namespace
}  // namespace engine
