#pragma once

#include "KorbaltFoundation/ads/BaseShowHideBannerController.h"

// Banners show only to players without no-ads.
class ShowHideBannerController : public KorbaltFoundation::Ads::Impl::BaseShowHideBannerController {
public:
    bool ShouldShowBanner() override;

protected:
    virtual bool HasNoAds() const;
};
