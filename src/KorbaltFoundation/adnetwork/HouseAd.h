#pragma once

#include <string>

#include "KorbaltFoundation/settings/AdFormat.h"

namespace KorbaltFoundation::Ads {

// A full-screen house advert for a presenter to put on screen.
struct HouseAd {
    AdFormat format = AdFormat::Interstitial;
    std::string networkName;
    double closeButtonDelaySeconds = 0.0;  // the close button appears after this
    double watchSeconds = 0.0;             // rewarded: watched to the end after this
};

// How the player left it.
struct HouseAdOutcome {
    bool watchedToEnd = false;
};

}  // namespace KorbaltFoundation::Ads
