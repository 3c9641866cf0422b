#pragma once

#include <functional>
#include <string>

#include "KorbaltFoundation/mediation/AdError.h"

namespace KorbaltFoundation::Ads {

// Banner notifications of the second ad SDK, on the SDK's thread.
struct SecondaryAdCallbacks {
    std::function<void()> onBannerLoaded;
    std::function<void(const AdError& error)> onBannerLoadFailed;
    std::function<void(double revenue, const std::string& networkName)> onBannerPaid;
};

}  // namespace KorbaltFoundation::Ads
