#pragma once

#include "KorbaltFoundation/ads/BaseShowRewardedController.h"

// Rewarded videos are offered whether or not the player owns no-ads; the
// game adds nothing before, after or when offline.
class ShowRewardedController : public KorbaltFoundation::Ads::Impl::BaseShowRewardedController {};
