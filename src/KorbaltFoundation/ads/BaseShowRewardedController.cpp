/*
 * Offers a rewarded video and reports how it ended through the controller's events. Show() checks
 * the network connection first, then whether a video is loaded, and only then starts one.
 * OnAfterShow follows on the refused paths as well, whereas OnBeforeShow runs only when a show is
 * attempted, so a subclass can't count on the two being paired.
 */
#include "KorbaltFoundation/ads/BaseShowRewardedController.h"

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/ads/BaseShowInterstitialController.h"
#include "KorbaltFoundation/base/KBTClock.h"
#include "KorbaltFoundation/base/KBTReachability.h"
#include "KorbaltFoundation/measurement/BuiltinAnalytics.h"
#include "engine/runtime/Ref.h"

namespace KorbaltFoundation::Ads::Impl {

void BaseShowRewardedController::Show() {
    AdsMediationController* facade = AdsMediationController::Instance();
    const bool ready = facade && facade->IsRewardedAvailable();
    const std::string network = facade ? facade->LoadedRewardedNetwork() : "none";
    // Tested before readiness, so a video already loaded is refused offline; the event still logs
    // the real readiness.
    if (!KBTReachability::IsReachable()) {
        Raise(_onRewardedAdsNotAvailable);
        OnAfterShow();
        BuiltinAnalytics::LogWillShowRewardedAds(ready, network, _placement);
        OnNoInternet();
        return;
    }
    if (!ready) {
        BuiltinAnalytics::LogWillShowRewardedAds(false, network, _placement);
        Raise(_onRewardedAdsNotAvailable);
        OnAfterShow();
        return;
    }
    OnBeforeShow();
    // Start means the attempt begins, not that the video is on screen: failed-to-show can still
    // follow.
    Raise(_onRewardedAdsStart);
    BuiltinAnalytics::LogWillShowRewardedAds(true, network, _placement);
    // The callbacks hold a Ref and look the controller up again, as its screen may be gone by
    // then.
    engine::Ref<BaseShowRewardedController> self(this);
    facade->ShowRewardedAds(
        _placement,
        [self] {
            if (BaseShowRewardedController* controller = self.Get()) {
                Raise(controller->_onRewardedAdsFailedToShow);
                controller->OnAfterShow();
            }
        },
        [self](bool rewarded) {
            // A watched video is an advert the player has just seen: the
            // interstitials wait their interval from here too.
            BaseShowInterstitialController::SetLastShown(KBTClock::NowSeconds());
            if (BaseShowRewardedController* controller = self.Get()) {
                if (controller->_onRewardedAdsClosed) {
                    controller->_onRewardedAdsClosed(rewarded);
                }
                controller->OnAfterShow();
            }
        });
}

}  // namespace KorbaltFoundation::Ads::Impl
