#pragma once

#include "KorbaltFoundation/ads/BaseShowInterstitialController.h"

// The game's interstitial rule: paced by the remote "interstitial_show_interval"
// (whole seconds, 10 until a value is fetched) and never shown to a player
// who owns no-ads.
class ShowInterstitialController : public KorbaltFoundation::Ads::Impl::BaseShowInterstitialController {
public:
    bool ShouldShowInterstitial() override;
    int MinShowIntervalInSeconds() override;

protected:
    virtual bool HasNoAds() const;
};
