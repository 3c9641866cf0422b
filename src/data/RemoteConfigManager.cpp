/*
 * Supplies the interval between interstitials from remote config, with a built-in number behind
 * it. Init passes the default table to the service, and InterstitialShowInterval asks the service
 * again on each call and caches nothing. The same constant feeds both the table and the local
 * fallbacks, so the two cannot drift apart.
 */
#include "data/RemoteConfigManager.h"

#include <string>

#include "KorbaltFoundation/appservices/AppServicesManager.h"
#include "engine/log/Log.h"

namespace {

constexpr int kDefaultInterstitialShowInterval = 10;
constexpr std::size_t kQuoteLimit = 40;

// Cuts long text so a bad value cannot flood the log: 41 characters become the first 40 followed
// by "...", while 40 are shown whole.
std::string Quoted(const std::string& text) {
    return "\"" + (text.size() > kQuoteLimit ? text.substr(0, kQuoteLimit) + "..." : text) + "\"";
}

// The interval is read at every interstitial chance: a bad value is worth one
// line, not one per chance.
void ReportOnce(const std::string& line) {
    static std::string last;
    // Only the latest line is remembered, so a different bad value is reported again.
    if (line != last) {
        engine::Log::Warning(line);
        last = line;
    }
}

}  // namespace

const KorbaltFoundation::RemoteConfigDefaults& RemoteConfigManager::Defaults() {
    static const KorbaltFoundation::RemoteConfigDefaults _defaults = {
        {std::string(INTERSTITIAL_SHOW_INTERVAL),
         KorbaltFoundation::RemoteConfigValue(kDefaultInterstitialShowInterval)},
    };
    return _defaults;
}

void RemoteConfigManager::Init() {
    if (auto* services = KorbaltFoundation::AppServicesManager::Instance()) {
        services->InitializeRemoteConfig(Defaults());
    }
}

double RemoteConfigManager::InterstitialShowInterval() {
    const std::string key(INTERSTITIAL_SHOW_INTERVAL);
    auto* services = KorbaltFoundation::AppServicesManager::Instance();
    // A missing service and a key without a value both end as nullopt and share the first
    // fallback, which logs nothing.
    const auto value = services ? services->GetRCValue(key) : std::nullopt;
    if (!value) {
        return kDefaultInterstitialShowInterval;
    }
    if (!value->IsNumber()) {
        ReportOnce("Remote config: \"" + key + "\" is " + Quoted(value->AsString()) +
                   ", not a number; the default " + std::to_string(kDefaultInterstitialShowInterval) +
                   " is kept");
        return kDefaultInterstitialShowInterval;
    }
    return value->AsDouble();
}
