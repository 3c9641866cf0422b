#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "KorbaltFoundation/settings/AdFormat.h"

namespace KorbaltFoundation::Ads {

// How the local ad network behaves (the app settings' "local_ad_network";
// tests fill one per case). Seconds are real time.
struct LocalAdNetworkConfig {
    std::string networkName = "LocalHouseAds";
    double fillDelaySeconds = 1.0;                   // request → loaded / failed
    double fillRate = 1.0;                           // 0..1, chance a request fills
    bool failLoad = false;                           // every load fails
    bool failDisplay = false;                        // every show fails to display
    double interstitialCloseCountdownSeconds = 3.0;  // until the close button appears
    double rewardedWatchSeconds = 15.0;              // until the reward is earned
    bool consentFormRequired = false;
    std::uint32_t randomSeed = 0;  // 0: a fresh seed per run
    std::map<AdFormat, double> revenuePerImpression{{AdFormat::Banner, 0.0004},
                                                    {AdFormat::Mrec, 0.001},
                                                    {AdFormat::Interstitial, 0.01},
                                                    {AdFormat::Rewarded, 0.02},
                                                    {AdFormat::RewardedInterstitial, 0.015},
                                                    {AdFormat::AppOpen, 0.008},
                                                    {AdFormat::CollapsibleBanner, 0.0005}};

    double RevenueFor(AdFormat format) const {
        auto it = revenuePerImpression.find(format);
        return it == revenuePerImpression.end() ? 0.0 : it->second;
    }
};

}  // namespace KorbaltFoundation::Ads
