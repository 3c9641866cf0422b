/*
 * Decides whether an interstitial is due and how many seconds must lie between two. Showing needs
 * the base class's consent and a stored "NoAds" flag other than 1; ShowIfDue asks that question
 * before it calls Show.
 */
#include "services/ads/ShowInterstitialController.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "data/RemoteConfigManager.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"

bool ShowInterstitialController::ShowIfDue(ShowInterstitialController* ad) {
    if (!ad || !ad->ShouldShowInterstitial()) {
        return false;
    }
    ad->Show();
    return true;
}

bool ShowInterstitialController::ShouldShowInterstitial() {
    return BaseShowInterstitialController::ShouldShowInterstitial() && !HasNoAds();
}

int ShowInterstitialController::MinShowIntervalInSeconds() {
    const double interval = RemoteConfigManager::InterstitialShowInterval();
    // Beyond an int the interval means "never"; below 0 it means "always".
    // Converting either unclamped is undefined (1e10 became INT_MIN).
    const double clamped = std::isnan(interval) ? 0.0 : std::clamp(interval, 0.0, double{INT_MAX});
    static double lastReported = 0.0;
    // A bad value equal to the last one reported is not logged again, so 1e10 read twice warns
    // once.
    if (clamped != interval && interval != lastReported) {
        lastReported = interval;
        engine::Log::Warning("Remote config: \"interstitial_show_interval\" " + std::to_string(interval) +
                             " is outside 0.." + std::to_string(INT_MAX) + "; " +
                             std::to_string(static_cast<int>(clamped)) + " seconds are used");
    }
    // INT_MAX is exact in a double, so the clamped value fits; 10.9 becomes 10.
    return static_cast<int>(std::trunc(clamped));
}

bool ShowInterstitialController::HasNoAds() const {
    return engine::PlayerPrefs::GetInt("NoAds", 0) == 1;
}
