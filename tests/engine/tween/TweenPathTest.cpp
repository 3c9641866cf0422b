#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/internal/TweenPath.h"

using engine::TweenPath;
using engine::Vec2;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

}  // namespace

// An L of length 4: one unit right, then three up. Constant speed means a
// quarter of the way is the corner, not the middle of the first leg.
TEST(TweenPathTest, PositionsFollowTheFractionOfTheWholeLength) {
    const TweenPath path({{0, 0}, {1, 0}, {1, 3}}, 10);
    EXPECT_FLOAT_EQ(path.Length(), 4.0f);
    struct Case {
        float fraction;
        Vec2 expected;
    };
    for (const Case& c : {Case{0.0f, {0, 0}}, Case{0.125f, {0.5f, 0}}, Case{0.25f, {1, 0}},
                          Case{0.5f, {1, 1}}, Case{1.0f, {1, 3}}, Case{-0.5f, {0, 0}}, Case{1.5f, {1, 3}}}) {
        SCOPED_TRACE(c.fraction);
        ExpectNear(path.PointAt(c.fraction), c.expected);
    }
}

TEST(TweenPathTest, SamplesEverySegmentThenTheLastPoint) {
    EXPECT_EQ(TweenPath({{0, 0}, {1, 0}, {1, 3}}, 10).SampleCount(), 21u);
    EXPECT_EQ(TweenPath({{0, 0}, {1, 0}, {1, 3}}, 1).SampleCount(), 3u);
    EXPECT_EQ(TweenPath({{0, 0}, {1, 0}, {1, 3}}, 0).SampleCount(), 3u);  // at least one per segment
}

TEST(TweenPathTest, RepeatedPointsAddNoLengthAndNoPause) {
    const TweenPath path({{0, 0}, {0, 0}, {2, 0}, {2, 0}}, 10);
    EXPECT_FLOAT_EQ(path.Length(), 2.0f);
    ExpectNear(path.PointAt(0.5f), {1, 0});
    ExpectNear(path.PointAt(1.0f), {2, 0});
}

TEST(TweenPathTest, DegeneratePathsStayPut) {
    const TweenPath single({{3, 4}}, 10);
    EXPECT_FLOAT_EQ(single.Length(), 0.0f);
    ExpectNear(single.PointAt(0.7f), {3, 4});
    const TweenPath empty({}, 10);
    EXPECT_FLOAT_EQ(empty.Length(), 0.0f);
    ExpectNear(empty.PointAt(0.5f), {0, 0});
}
