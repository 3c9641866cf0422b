#pragma once

#include <functional>

#include "KorbaltFoundation/adnetwork/HouseAd.h"
#include "KorbaltFoundation/mediation/BannerPosition.h"
#include "KorbaltFoundation/settings/AdFormat.h"

namespace KorbaltFoundation::Ads {

// Puts the local ad network's house adverts on screen.
class IHouseAdPresenter {
public:
    virtual ~IHouseAdPresenter() = default;

    // Main thread. `onClosed` is called once, on the main thread, when the
    // player closes the advert (possibly before Present returns).
    virtual void Present(const HouseAd& ad, std::function<void(HouseAdOutcome)> onClosed) = 0;
    virtual bool IsPresenting() const = 0;

    // Any thread: a banner-sized advert of `format` at `position`, or none.
    virtual void ShowBanner(AdFormat format, BannerPosition position) = 0;
    virtual void HideBanner(AdFormat format) = 0;
};

}  // namespace KorbaltFoundation::Ads
