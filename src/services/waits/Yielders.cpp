#include "services/waits/Yielders.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>

#include "engine/log/Log.h"

namespace {

// Far beyond any wait of the game, and well inside an int64 of hundredths.
constexpr double kLongestHundredths = 1e15;

}  // namespace

std::int64_t Yielders::Hundredths(float seconds) {
    if (!std::isfinite(seconds)) {
        engine::Log::Warning("Yielders.Get: " + std::to_string(seconds) +
                             " is not a duration; waiting one frame");
        return 0;
    }
    // The float widened exactly, then rounded by the default mode (to nearest, ties to even).
    const double hundredths = std::nearbyint(static_cast<double>(seconds) * 100.0);
    return static_cast<std::int64_t>(std::clamp(hundredths, -kLongestHundredths, kLongestHundredths));
}

const WaitForSeconds& Yielders::Get(float seconds) {
    const std::int64_t key = Hundredths(seconds);
    auto it = _timeInterval.find(key);
    if (it == _timeInterval.end()) {
        it = _timeInterval.emplace(key, WaitForSeconds(static_cast<double>(key) / 100.0)).first;
    }
    return it->second;
}
