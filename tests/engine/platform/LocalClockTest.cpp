/*
 * Tests calendar arithmetic on LocalDateTime, a set of six fields from year to second, through
 * LocalClock's conversions to and from text, its addition and its difference. Expected values are
 * mostly given as text, so the other tests depend on Format being right. The current time comes
 * from a function handed to the clock, which lets a test set it.
 */
#include "engine/platform/LocalClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace engine {
namespace {

TEST(LocalClockTest, FormatAndParseRoundTrip) {
    struct Case {
        LocalDateTime time;
        const char* text;
    };
    // Covers both ends of the supported range and the leap day of 2000, a century year that is a
    // leap year because 400 divides it.
    for (const Case& c : {Case{LocalDateTime::Earliest(), "0001-01-01T00:00:00"},
                          Case{LocalDateTime::Latest(), "9999-12-31T23:59:59"},
                          Case{{2024, 2, 29, 7, 5, 9}, "2024-02-29T07:05:09"},
                          Case{{2000, 2, 29, 12, 0, 0}, "2000-02-29T12:00:00"},
                          Case{{1999, 12, 31, 23, 59, 59}, "1999-12-31T23:59:59"}}) {
        EXPECT_EQ(LocalClock::Format(c.time), c.text);
        EXPECT_EQ(LocalClock::Parse(c.text), c.time) << c.text;
    }
}

TEST(LocalClockTest, AnythingButAValidTimeInTheExactFormatIsUnparsable) {
    // Near misses for a lenient parser: 2023 and 1900 have no 29 February, year 0000 lies before
    // Earliest, and +024 or -1 fill the right number of columns but hold a sign where a digit
    // belongs.
    for (const char* text : {"",
                             "2024-01-01",
                             "2024-01-01 10:00:00",
                             "2024-01-01T10:00:00Z",
                             "2024-01-01T10:00:0",
                             " 2024-01-01T10:00:00",
                             "2024-1-01T10:00:00",
                             "2024-13-01T10:00:00",
                             "2024-00-10T10:00:00",
                             "2023-02-29T10:00:00",
                             "1900-02-29T10:00:00",
                             "2024-04-31T10:00:00",
                             "2024-01-01T24:00:00",
                             "2024-01-01T10:60:00",
                             "2024-01-01T10:00:60",
                             "0000-01-01T00:00:00",
                             "2024-01-01T1a:00:00",
                             "+024-01-01T10:00:00",
                             "1/2/2024 10:00:00 AM",
                             "2024-01-01T-1:00:00"}) {
        EXPECT_FALSE(LocalClock::Parse(text).has_value()) << "'" << text << "'";
    }
}

TEST(LocalClockTest, AddingSecondsCrossesDaysMonthsAndLeapYears) {
    struct Case {
        LocalDateTime from;
        std::int64_t seconds;
        const char* expected;
    };
    // The 800 * 365 days fall short of 800 years because of leap days: the first 799 years hold
    // 799 * 365 + 193 = 291828 days, and the 172 left over lead to 21 June 800. The last two rows
    // go far past the range and stop at Earliest and Latest.
    const Case cases[] = {
        {{2024, 2, 28, 23, 59, 59}, 1, "2024-02-29T00:00:00"},
        {{2023, 2, 28, 23, 59, 59}, 1, "2023-03-01T00:00:00"},
        {{2024, 12, 31, 12, 0, 0}, 86400, "2025-01-01T12:00:00"},
        {{2024, 3, 1, 0, 0, 0}, -1, "2024-02-29T23:59:59"},
        {{2024, 1, 1, 0, 0, 0}, 366LL * 86400, "2025-01-01T00:00:00"},
        {{1, 1, 1, 0, 0, 0}, 800LL * 365 * 86400, "0800-06-21T00:00:00"},
        {{2024, 1, 1, 0, 0, 0}, -4000000000000LL, "0001-01-01T00:00:00"},
        {{2024, 1, 1, 0, 0, 0}, 4000000000000LL, "9999-12-31T23:59:59"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalClock::Format(LocalClock::AddSeconds(c.from, c.seconds)), c.expected)
            << LocalClock::Format(c.from) << " + " << c.seconds;
    }
}

TEST(LocalClockTest, DifferencesAgreeWithTheCalendar) {
    const LocalDateTime epoch{1970, 1, 1, 0, 0, 0};
    for (const LocalDateTime& t : {LocalDateTime{2000, 1, 1, 0, 0, 0}, LocalDateTime{2024, 2, 29, 13, 14, 15},
                                   LocalDateTime{1972, 3, 1, 0, 0, 1}, LocalDateTime{2100, 3, 1, 0, 0, 0}}) {
        // timegm reads the fields as UTC, so no daylight-saving shift enters the expected value,
        // and counting from 1970 makes its result the difference itself. In std::tm years count
        // from 1900 and months from 0.
        std::tm tm{};
        tm.tm_year = t.year - 1900;
        tm.tm_mon = t.month - 1;
        tm.tm_mday = t.day;
        tm.tm_hour = t.hour;
        tm.tm_min = t.minute;
        tm.tm_sec = t.second;
        EXPECT_EQ(LocalClock::SecondsBetween(epoch, t), static_cast<std::int64_t>(timegm(&tm)))
            << LocalClock::Format(t);
        EXPECT_EQ(LocalClock::SecondsBetween(t, epoch), -static_cast<std::int64_t>(timegm(&tm)));
    }
    // A player who never claimed is always more than a day away.
    EXPECT_GT(LocalClock::SecondsBetween(LocalDateTime::Earliest(), {2024, 1, 1, 0, 0, 0}), 86400);
}

TEST(LocalClockTest, NowComesFromTheInjectedSource) {
    LocalDateTime fake{2030, 6, 1, 8, 30, 0};
    // Captures fake by reference, so the later assignment is what the second Now returns.
    LocalClock clock([&] { return fake; });
    EXPECT_EQ(clock.Now(), fake);
    fake = LocalClock::AddSeconds(fake, 90);
    EXPECT_EQ(LocalClock::Format(clock.Now()), "2030-06-01T08:31:30");

    // The system's time can't be predicted, so validity is what is left to check.
    EXPECT_TRUE(LocalClock::IsValid(LocalClock().Now()));
}

}  // namespace
}  // namespace engine
