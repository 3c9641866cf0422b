#pragma once

#include <string>

namespace KorbaltFoundation::Ads {

// What the mediation SDK tells about one advert with its callbacks.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // as the SDK names it: "BANNER", "MREC", "INTER", "REWARDED"
    std::string networkName;  // the network that filled the request
    std::string placement;
    double revenue = 0.0;  // USD, for revenue notifications
};

}  // namespace KorbaltFoundation::Ads
