#pragma once

#include "KorbaltFoundation/ads/BaseShowInterstitialController.h"

// The game's interstitial rule: paced by the remote "interstitial_show_interval"
// (whole seconds, 10 until a value is fetched) and never shown to a player
// who owns no-ads.
class ShowInterstitialController : public KorbaltFoundation::Ads::Impl::BaseShowInterstitialController {
public:
    // A screen's "advert, then go on": shows `ad` when one is due and returns
    // true, the screen then going on from the advert's close callback; false
    // (nothing shown) without a controller or when none is due: go on now.
    static bool ShowIfDue(ShowInterstitialController* ad);

    bool ShouldShowInterstitial() override;
    int MinShowIntervalInSeconds() override;

protected:
    virtual bool HasNoAds() const;
};
