#pragma once

#include "KorbaltFoundation/ads/BaseShowHideMrecController.h"

// Medium rectangles show only to players without no-ads.
class ShowMrecController : public KorbaltFoundation::Ads::Impl::BaseShowHideMrecController {
public:
    bool ShouldShowMrec() override;

protected:
    virtual bool HasNoAds() const;
};
