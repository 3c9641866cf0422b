/*
 * Ties a screen's banner wish to its enabled state, keyed by the screen's own object. The wish is
 * worked out once, on enabling, so a later change of remote config counts only at the next
 * enabling.
 */
#include "KorbaltFoundation/ads/BaseShowHideBannerController.h"

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/ads/BaseShowHideMrecController.h"
#include "KorbaltFoundation/ads/KBTData.h"
#include "engine/runtime/GameObject.h"

namespace KorbaltFoundation::Ads::Impl {

bool BaseShowHideBannerController::WantsToShow() const {
    if (_showOnEnabled) {
        return true;
    }
    // With _showOnEnabled false, an MREC controller on the same object that has it true still
    // yields a banner while MRECs are off.
    const auto* mrec = Object().GetComponent<BaseShowHideMrecController>();
    return mrec && mrec->ShowOnEnabled() && !KBTData::MrecEnabled();
}

void BaseShowHideBannerController::OnEnable() {
    if (AdsMediationController* facade = AdsMediationController::Instance()) {
        // A false wish is pushed too: as the topmost entry it overrides a screen below that wants
        // the banner.
        facade->PushBannerAppearance(Object(), _position, WantsToShow(), ShouldShowBanner());
    }
}

void BaseShowHideBannerController::OnDisable() {
    if (AdsMediationController* facade = AdsMediationController::Existing()) {
        facade->RemoveBannerAppearance(Object(), ShouldShowBanner());
    }
}

}  // namespace KorbaltFoundation::Ads::Impl
