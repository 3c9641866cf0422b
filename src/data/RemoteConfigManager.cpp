#include "data/RemoteConfigManager.h"

#include <string>

#include "KorbaltFoundation/AppServicesManager.h"

namespace {

constexpr int kDefaultInterstitialShowInterval = 10;

}  // namespace

const KorbaltFoundation::RemoteConfigDefaults& RemoteConfigManager::Defaults() {
    static const KorbaltFoundation::RemoteConfigDefaults _defaults = {
        {std::string(INTERSTITIAL_SHOW_INTERVAL), KorbaltFoundation::RemoteConfigValue(kDefaultInterstitialShowInterval)},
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
    if (!services || !services->HasRCValue(key)) {
        return kDefaultInterstitialShowInterval;
    }
    return services->GetRCDoubleValue(key);
}
