/*
 * Checks the easing curves through rules that whole families share and through single points with
 * fixed values. The loops turn indexes into curves with TypeAt, so a curve added to the enum is
 * covered without new test code as long as kCount and the enum's order keep in step. Name and
 * Parse are tested as inverses, and Name also labels the failures.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::EaseType;

namespace {

EaseType TypeAt(int index) {
    return static_cast<EaseType>(index);
}

}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < Ease::kCount; ++i) {
        // Near zero this comparison allows almost no error: a bare 2^(10t - 10) would give about
        // 0.00098 here and fail.
        EXPECT_FLOAT_EQ(Ease::Evaluate(TypeAt(i), 0.0f), 0.0f) << Ease::Name(TypeAt(i));
        EXPECT_FLOAT_EQ(Ease::Evaluate(TypeAt(i), 1.0f), 1.0f) << Ease::Name(TypeAt(i));
    }
}

// In, Out and InOut of a family are one curve mirrored; a wrong sign or
// constant in any of the three breaks the symmetry.
TEST(EaseTest, OutMirrorsInAndInOutIsSymmetricAboutItsMiddle) {
    // Relies on the enum order: index 0 stands alone, then come groups of three as In, Out, InOut.
    for (int in = 1; in < Ease::kCount; in += 3) {
        const EaseType inType = TypeAt(in), outType = TypeAt(in + 1), inOutType = TypeAt(in + 2);
        for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.7f, 0.95f}) {
            EXPECT_NEAR(Ease::Evaluate(outType, t), 1.0f - Ease::Evaluate(inType, 1.0f - t), 1e-5f)
                << Ease::Name(outType) << " at " << t;
            EXPECT_NEAR(Ease::Evaluate(inOutType, t), 1.0f - Ease::Evaluate(inOutType, 1.0f - t), 1e-5f)
                << Ease::Name(inOutType) << " at " << t;
        }
        EXPECT_NEAR(Ease::Evaluate(inOutType, 0.5f), 0.5f, 1e-6f) << Ease::Name(inOutType);
    }
}

struct KnownPoint {
    EaseType type;
    float t;
    float expected;
};

class EaseKnownPointTest : public ::testing::TestWithParam<KnownPoint> {};

TEST_P(EaseKnownPointTest, MatchesTheCurve) {
    const KnownPoint& p = GetParam();
    EXPECT_NEAR(Ease::Evaluate(p.type, p.t), p.expected, 1e-5f) << Ease::Name(p.type) << " at " << p.t;
}

// InOut points follow from the halves: InOutBounce at 0.25 is (1 - OutBounce(0.5)) / 2 = (1 -
// 0.765625) / 2 = 0.1171875. Back and Elastic points lie outside 0 to 1 on purpose, so clamping
// the result would fail here.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseKnownPointTest,
    ::testing::Values(
        KnownPoint{EaseType::Linear, 0.3f, 0.3f}, KnownPoint{EaseType::InSine, 0.5f, 0.2928932f},
        KnownPoint{EaseType::OutSine, 0.5f, 0.7071068f}, KnownPoint{EaseType::InOutSine, 0.25f, 0.1464466f},
        KnownPoint{EaseType::InQuad, 0.5f, 0.25f}, KnownPoint{EaseType::OutQuad, 0.5f, 0.75f},
        KnownPoint{EaseType::InOutQuad, 0.25f, 0.125f}, KnownPoint{EaseType::InCubic, 0.5f, 0.125f},
        KnownPoint{EaseType::InOutCubic, 0.25f, 0.0625f}, KnownPoint{EaseType::InQuart, 0.5f, 0.0625f},
        KnownPoint{EaseType::OutQuint, 0.5f, 0.96875f}, KnownPoint{EaseType::InExpo, 0.5f, 0.03125f},
        KnownPoint{EaseType::InOutExpo, 0.25f, 0.015625f}, KnownPoint{EaseType::InCirc, 0.5f, 0.1339746f},
        KnownPoint{EaseType::InBack, 0.5f, -0.0876975f}, KnownPoint{EaseType::OutBack, 0.5f, 1.0876975f},
        KnownPoint{EaseType::InOutBack, 0.25f, -0.0996818f}, KnownPoint{EaseType::OutElastic, 0.1f, 1.25f},
        KnownPoint{EaseType::OutElastic, 0.075f, 1.0f}, KnownPoint{EaseType::OutBounce, 0.5f, 0.765625f},
        KnownPoint{EaseType::OutBounce, 1.0f / 2.75f, 1.0f},
        KnownPoint{EaseType::InOutBounce, 0.25f, 0.1171875f}));

TEST(EaseTest, ProgressOutsideZeroToOneIsClamped) {
    // OutBack overshoots between its ends, so 0 and 1 here show that the progress is clamped
    // before the curve is applied. NaN counts as progress 0.
    EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::OutBack, -0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::OutBack, 1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Ease::Evaluate(EaseType::InQuad, std::nanf("")), 0.0f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < Ease::kCount; ++i) {
        // Two curves sharing a name would fail too, since Parse can return only one of them.
        EXPECT_EQ(Ease::Parse(Ease::Name(TypeAt(i))), TypeAt(i));
    }
    EXPECT_EQ(Ease::Name(EaseType::InOutBounce), "InOutBounce");
    EXPECT_FALSE(Ease::Parse("outquad").has_value());
    EXPECT_FALSE(Ease::Parse("").has_value());
}
