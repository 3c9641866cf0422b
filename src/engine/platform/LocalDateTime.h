#pragma once

#include <compare>

namespace engine {

// A wall-clock date and time in the player's time zone, to the second.
// Arithmetic on it (LocalClock) is calendar arithmetic: a daylight-saving
// change is not seen, so "24 hours later" is always the same clock time on
// the next day.
struct LocalDateTime {
    int year = 1;  // 1..9999
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    auto operator<=>(const LocalDateTime&) const = default;

    // The earliest representable moment, 0001-01-01T00:00:00.
    static constexpr LocalDateTime Earliest() { return {}; }
    static constexpr LocalDateTime Latest() { return {9999, 12, 31, 23, 59, 59}; }
};

}  // namespace engine
