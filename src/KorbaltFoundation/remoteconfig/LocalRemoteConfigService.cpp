/*
 * Serves configuration values from a local JSON file in stages. Fetch reads the file on a worker
 * thread, Deliver keeps the result in fetched_ on the main thread, and Activate moves it to
 * active_, where GetValue looks before it turns to defaults_. New values are therefore visible
 * only once Fetch has completed and Activate has been called. The worker uses its own copy of the
 * path and touches no member, so the members need no lock.
 */
#include "KorbaltFoundation/remoteconfig/LocalRemoteConfigService.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"
#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/platform/LocalClock.h"

namespace KorbaltFoundation {
namespace {

// Steady time, so a change of the system clock neither expires nor prolongs a cached fetch.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::optional<RemoteConfigValue> ToValue(const nlohmann::json& value) {
    if (value.is_boolean()) {
        return RemoteConfigValue(value.get<bool>());
    }
    // The parser holds non-negative integers as unsigned. One above INT64_MAX fails this test and
    // is kept as a double below, so 9223372036854775808 does not wrap to a negative number.
    if (value.is_number_integer() &&
        (!value.is_number_unsigned() || value.get<std::uint64_t>() <= std::uint64_t{INT64_MAX})) {
        return RemoteConfigValue(value.get<std::int64_t>());
    }
    if (value.is_number()) {
        return RemoteConfigValue(value.get<double>());
    }
    if (value.is_string()) {
        return RemoteConfigValue(value.get<std::string>());
    }
    return std::nullopt;
}

}  // namespace

LocalRemoteConfigService::LocalRemoteConfigService(std::filesystem::path file) : file_(std::move(file)) {}

LocalRemoteConfigService::~LocalRemoteConfigService() {
    // Destroying a joinable std::thread ends the program, so a read still running is waited for.
    if (worker_.joinable()) {
        worker_.join();
    }
}

void LocalRemoteConfigService::SetDefaults(const RemoteConfigDefaults& defaults,
                                           std::function<void()> onComplete) {
    defaults_ = defaults;
    if (onComplete) {
        onComplete();
    }
}

void LocalRemoteConfigService::Fetch(double cacheExpirationSeconds, std::function<void(bool)> onComplete) {
    // A negative time means that no fetch has succeeded yet. After a success at 100 s with an
    // expiration of 60, a call at 159 s reuses it and one at 160 s reads the file again.
    if (lastFetchRealSeconds_ >= 0 && SteadySeconds() - lastFetchRealSeconds_ < cacheExpirationSeconds) {
        std::weak_ptr<int> alive = alive_;
        KBTMainThreadDispatcher::Enqueue([alive, onComplete = std::move(onComplete)] {
            if (!alive.expired() && onComplete) {
                onComplete(true);
            }
        });
        return;
    }
    // Assigning to a joinable std::thread would end the program, so the previous read is finished
    // first, which can block the caller. Its result is still handed back.
    if (worker_.joinable()) {
        worker_.join();
    }
    std::weak_ptr<int> alive = alive_;
    worker_ = std::thread([this, alive, file = file_, onComplete = std::move(onComplete)]() mutable {
        std::optional<RemoteConfigDefaults> values = ReadFile(file);
        KBTMainThreadDispatcher::Enqueue(
            [this, alive, values = std::move(values), onComplete = std::move(onComplete)]() mutable {
                if (!alive.expired()) {
                    Deliver(std::move(values), std::move(onComplete));
                }
            });
    });
}

void LocalRemoteConfigService::Deliver(std::optional<RemoteConfigDefaults> values,
                                       std::function<void(bool)> onComplete) {
    const bool succeeded = values.has_value();
    // A failure changes neither the fetch time nor values still waiting for Activate.
    if (succeeded) {
        fetched_ = std::move(values);
        lastFetchRealSeconds_ = SteadySeconds();
        lastFetchTime_ = engine::LocalClock::Format(engine::LocalClock::SystemNow());
    }
    if (onComplete) {
        onComplete(succeeded);
    }
}

void LocalRemoteConfigService::Activate(std::function<void()> onComplete) {
    if (fetched_) {
        // The whole map is replaced: a key absent from the newer file falls back to its default.
        active_ = std::move(*fetched_);
        // A moved-from optional still holds a value; without the reset a second Activate would
        // overwrite active_ with a moved-from map.
        fetched_.reset();
    }
    if (onComplete) {
        onComplete();
    }
}

std::optional<RemoteConfigValue> LocalRemoteConfigService::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) {
        return it->second;
    }
    if (auto it = defaults_.find(key); it != defaults_.end()) {
        return it->second;
    }
    return std::nullopt;
}

std::optional<RemoteConfigDefaults> LocalRemoteConfigService::ReadFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::ifstream in(file);
    if (!in) {
        engine::Log::Error("Remote config " + name +
                           ": cannot be read (missing or unreadable); the defaults stay");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json document;
    if (const engine::JsonReader::Error error = engine::JsonReader::Parse(text.str(), document)) {
        engine::Log::Error("Remote config " + name + ": " + error.Text() + "; the defaults stay");
        return std::nullopt;
    }
    if (!document.is_object()) {
        engine::Log::Error("Remote config " + name + ": not a JSON object of key → value; the defaults stay");
        return std::nullopt;
    }
    RemoteConfigDefaults values;
    for (const auto& [key, value] : document.items()) {
        // An unusable entry is dropped alone; the fetch still succeeds with the others.
        if (std::optional<RemoteConfigValue> converted = ToValue(value)) {
            values.emplace(key, std::move(*converted));
        } else {
            engine::Log::Error("Remote config " + name + ": \"" + key +
                               "\" must be a bool, a number or a text; it is ignored");
        }
    }
    return values;
}

}  // namespace KorbaltFoundation
