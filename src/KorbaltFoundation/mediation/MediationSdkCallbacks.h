/*
 * Groups the slots through which the mediation SDK reports its initialization and what happens to
 * the ads of each format. Apart from onSdkInitialized, a slot receives the ad unit first, then an
 * AdInfo, an AdError or both. A handler that touches main-thread state has to hand that work over
 * itself.
 */
#pragma once

#include <functional>
#include <string>

#include "KorbaltFoundation/mediation/AdError.h"
#include "KorbaltFoundation/mediation/AdInfo.h"

namespace KorbaltFoundation::Ads {

// The notifications of the mediation SDK. They arrive on the SDK's own
// thread; an empty slot is not called.
struct MediationSdkCallbacks {
    using Info = std::function<void(const std::string& adUnit, const AdInfo& info)>;
    using Failure = std::function<void(const std::string& adUnit, const AdError& error)>;
    using DisplayFailure =
        std::function<void(const std::string& adUnit, const AdError& error, const AdInfo& info)>;

    std::function<void()> onSdkInitialized;

    Info onInterstitialLoaded;
    Failure onInterstitialLoadFailed;
    DisplayFailure onInterstitialDisplayFailed;
    Info onInterstitialHidden;
    Info onInterstitialRevenuePaid;

    Info onRewardedLoaded;
    Failure onRewardedLoadFailed;
    DisplayFailure onRewardedDisplayFailed;
    Info onRewardedHidden;
    Info onRewardedReceivedReward;
    Info onRewardedRevenuePaid;

    Info onBannerLoaded;
    Failure onBannerLoadFailed;
    Info onBannerRevenuePaid;

    // Unlike banners, MRECs have no slot for a failed load.
    Info onMrecLoaded;
    Info onMrecRevenuePaid;
};

}  // namespace KorbaltFoundation::Ads
