/*
 * Allows an interstitial only when the base class agrees and the stored "NoAds" flag is not 1; the
 * minimum gap is the remote value without its fraction.
 */
#include "services/ShowInterstitialController.h"

#include <cmath>

#include "data/RemoteConfigManager.h"
#include "engine/storage/PlayerPrefs.h"

bool ShowInterstitialController::ShouldShowInterstitial() {
    return BaseShowInterstitialController::ShouldShowInterstitial() && !HasNoAds();
}

int ShowInterstitialController::MinShowIntervalInSeconds() {
    return static_cast<int>(std::trunc(RemoteConfigManager::InterstitialShowInterval()));
}

bool ShowInterstitialController::HasNoAds() const { return engine::PlayerPrefs::GetInt("NoAds", 0) == 1; }
