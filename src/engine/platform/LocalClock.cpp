/*
 * Does calendar arithmetic by turning a date and time into seconds since 0001-01-01T00:00:00 and
 * back again. AddSeconds and SecondsBetween both work on that single count, so neither handles
 * months or leap years itself. Parse reads fixed columns and leaves the range checks to IsValid.
 * The arithmetic does not validate its input, so callers must pass a real date.
 */
#include "engine/platform/LocalClock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must be 1..12, as it indexes the table directly.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days since 0001-01-01 in the proleptic Gregorian calendar.
std::int64_t DayNumber(int year, int month, int day) {
    const std::int64_t y = year - 1;
    // Counts the days of the finished years, leap days included: for 2001, y is 2000 and the sum
    // is 730000 + 500 - 20 + 5 = 730485.
    std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + day - 1;
}

std::int64_t ToSeconds(const LocalDateTime& t) {
    return DayNumber(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime FromSeconds(std::int64_t total) {
    LocalDateTime t;
    std::int64_t days = total / kSecondsPerDay;
    const std::int64_t rest = total % kSecondsPerDay;
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    // Whole 400-year cycles first (146097 days each), then single years.
    t.year = 1 + static_cast<int>(days / 146097) * 400;
    // Each cycle starts in a year such as 1, 401 or 2001, so the leap pattern met by the loop
    // below is the same every time, and at most 399 single years are left to step through.
    days %= 146097;
    while (days >= (IsLeap(t.year) ? 366 : 365)) days -= IsLeap(t.year) ? 366 : 365, ++t.year;
    while (days >= DaysInMonth(t.year, t.month)) days -= DaysInMonth(t.year, t.month), ++t.month;
    // `days` counts from zero here, while the day of the month counts from one.
    t.day = static_cast<int>(days) + 1;
    return t;
}

// Reads `count` digits at `at`; -1 when any is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

LocalClock::LocalClock() : source_(&LocalClock::SystemNow) {}

// An empty function would throw once Now called it, so the system time takes its place.
LocalClock::LocalClock(Source source)
    : source_(source ? std::move(source) : Source(&LocalClock::SystemNow)) {}

LocalDateTime LocalClock::SystemNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0. A leap second, reported as 60, becomes 59
    // so that the result still passes IsValid.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     std::min(local.tm_sec, 59)};
}

std::string LocalClock::Format(const LocalDateTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

bool LocalClock::IsValid(const LocalDateTime& t) {
    // The month test must stay ahead of DaysInMonth: short-circuiting is what keeps a bad month
    // from indexing outside the table.
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

std::optional<LocalDateTime> LocalClock::Parse(std::string_view text) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    // The length test above makes each of these columns readable. A non-digit yields -1, which
    // lies below the lower bound of every field, so IsValid rejects it.
    const LocalDateTime t{Digits(text, 0, 4),  Digits(text, 5, 2),  Digits(text, 8, 2),
                          Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2)};
    if (!IsValid(t))
        return std::nullopt;
    return t;
}

LocalDateTime LocalClock::AddSeconds(const LocalDateTime& time, std::int64_t seconds) {
    // `latest - base` is the room left up to the last second and `-base` the room back to second
    // 0. Comparing `seconds` with these before adding means that even a huge value cannot
    // overflow: one second past Latest() gives Latest().
    const std::int64_t latest = ToSeconds(LocalDateTime::Latest());
    const std::int64_t base = ToSeconds(time);
    // Saturate instead of overflowing: the sum stays within the calendar.
    const std::int64_t total = seconds > latest - base ? latest : seconds < -base ? 0 : base + seconds;
    return FromSeconds(total);
}

std::int64_t LocalClock::SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return ToSeconds(to) - ToSeconds(from);
}

}  // namespace engine
