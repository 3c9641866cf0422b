/*
 * Pushes a screen's MREC wish when it is enabled and removes it, by the same object, when it is
 * disabled.
 */
#include "KorbaltFoundation/ads/BaseShowHideMrecController.h"

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/ads/KBTData.h"

namespace KorbaltFoundation::Ads::Impl {

void BaseShowHideMrecController::OnEnable() {
    if (AdsMediationController* facade = AdsMediationController::Instance()) {
        // With MRECs off the entry is still pushed, as a wish not to show, so OnDisable has its
        // counterpart.
        facade->PushMrecAppearance(Object(), _position, _showOnEnabled && KBTData::MrecEnabled(),
                                   ShouldShowMrec());
    }
}

void BaseShowHideMrecController::OnDisable() {
    if (AdsMediationController* facade = AdsMediationController::Existing()) {
        facade->RemoveMrecAppearance(Object(), ShouldShowMrec());
    }
}

}  // namespace KorbaltFoundation::Ads::Impl
