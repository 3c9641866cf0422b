#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "services/waits/WaitForSeconds.h"

// The cache of waits every delayed routine goes through:
//     co_await Yielders::Get(0.4f);
// Durations are rounded to two decimals (halves to even), so 0.4 and 0.401
// share one wait. Main thread only; the waits live until the app ends.
class Yielders {
public:
    Yielders() = delete;

    static const WaitForSeconds& Get(float seconds);
    static std::size_t CacheSize() { return _timeInterval.size(); }

    // The key of a duration: whole hundredths of a second.
    static std::int64_t Hundredths(float seconds);

private:
    static inline std::map<std::int64_t, WaitForSeconds> _timeInterval;
};
