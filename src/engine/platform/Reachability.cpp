/*
 * Answers from the first source that has something to say: the override, the environment setting,
 * then a cached probe. The setting is parsed once, at construction, and an unusable value only
 * logs a warning and leaves the probe in charge. The clock and the probe are consulted only when
 * neither fixed answer exists.
 */
#include "engine/platform/Reachability.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/platform/internal/NetworkProbe.h"

namespace engine {
namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::optional<std::string> EnvironmentSetting() {
    const char* value = std::getenv("LOOLINE_NETWORK");
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

}  // namespace

Reachability::Reachability() : Reachability(&NetworkProbe::IsOnline, &SteadySeconds, EnvironmentSetting()) {}

Reachability::Reachability(Probe probe, RealClock clock, std::optional<std::string> environment)
    : probe_(std::move(probe)), clock_(std::move(clock)) {
    if (!environment)
        return;
    environment_ = ParseSetting(*environment);
    if (!environment_) {
        Log::Warning("LOOLINE_NETWORK='" + *environment + "' is neither online nor offline; ignored");
    }
}

std::optional<bool> Reachability::ParseSetting(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower == "online")
        return true;
    if (lower == "offline")
        return false;
    return std::nullopt;
}

bool Reachability::IsReachable() {
    if (override_)
        return *override_;
    if (environment_)
        return *environment_;
    const double now = clock_();
    // Probes on the first call, when the answer is a full second old, or when the clock reads
    // earlier than the last probe, which would otherwise keep the old answer in use too long. An
    // answer from 10.0 is reused at 10.9 and renewed at 11.0.
    if (!cached_ || now - cachedAt_ >= kCacheSeconds || now < cachedAt_) {
        cached_ = probe_();
        cachedAt_ = now;
    }
    return *cached_;
}

}  // namespace engine
