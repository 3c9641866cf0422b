#pragma once

#include <cstdint>
#include <functional>

namespace KorbaltFoundation {

// Wall-clock time of the ads and measurement layer (Unix milliseconds), which
// paces adverts across scenes and restarts. Tests pin it with SetSource.
class KBTClock {
public:
    using Source = std::function<std::int64_t()>;

    static std::int64_t NowMilliseconds();
    static std::int64_t NowSeconds() { return NowMilliseconds() / 1000; }

    // Main thread only; an empty source restores the system clock.
    static void SetSource(Source source);
};

}  // namespace KorbaltFoundation
