#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// "Can the game reach the internet?" — asked every frame by the connection
// check, so a real probe runs at most once a second of real time and the
// answer is reused in between. An override (a command-line flag, or
// LOOLINE_NETWORK=online|offline in the environment) wins over the probe;
// SetOverride wins over the environment.
class Reachability {
public:
    using Probe = std::function<bool()>;
    using RealClock = std::function<double()>;  // monotonic seconds

    static constexpr double kCacheSeconds = 1.0;

    // The system probe, the steady clock and LOOLINE_NETWORK.
    Reachability();
    // `environment` is the value of LOOLINE_NETWORK, if set.
    Reachability(Probe probe, RealClock clock, std::optional<std::string> environment);

    bool IsReachable();
    void SetOverride(std::optional<bool> reachable) { override_ = reachable; }
    std::optional<bool> Override() const { return override_; }

    // "online" → true, "offline" → false, anything else → nothing.
    static std::optional<bool> ParseSetting(std::string_view text);

private:
    Probe probe_;
    RealClock clock_;
    std::optional<bool> override_;
    std::optional<bool> environment_;
    std::optional<bool> cached_;
    double cachedAt_ = 0.0;
};

}  // namespace engine
