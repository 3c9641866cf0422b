/*
 * Checks that SplitText returns the first unbroken run of digits and that random gold rewards stay
 * between 100 and 249.
 */
#include <gtest/gtest.h>

#include "data/Helper.h"

TEST(HelperTest, SplitTextTakesTheFirstRunOfDigits) {
    // The digits stay text, so 007 keeps its zeros. A minus sign is dropped, and text without
    // digits gives an empty string.
    const struct {
        const char* text;
        const char* digits;
    } cases[] = {
        {"关卡 12", "12"}, {"12", "12"}, {"Level 3 of 90", "3"}, {"a1b22", "1"},
        {"关卡 ", ""},     {"", ""},     {"007", "007"},         {"-5", "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Helper::SplitText(c.text), c.digits) << c.text;
    }
}

TEST(HelperTest, RandomGoldRewardStaysInItsRange) {
    for (int i = 0; i < 500; ++i) {
        const int gold = Helper::GetRandomGoldReward();
        ASSERT_GE(gold, 100);
        ASSERT_LE(gold, 249);
    }
}
