/*
 * Decides whether an interstitial is due and loaded, logs that decision, then either shows it or
 * finishes at once. The time of the last advert is static, so one controller's advert delays the
 * others, and app-open and rewarded adverts set it too.
 */
#include "KorbaltFoundation/ads/BaseShowInterstitialController.h"

#include <cmath>

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/base/KBTClock.h"
#include "KorbaltFoundation/measurement/BuiltinAnalytics.h"
#include "engine/runtime/Ref.h"

namespace KorbaltFoundation::Ads::Impl {

std::int64_t BaseShowInterstitialController::s_lastShown = 0;

bool BaseShowInterstitialController::ShouldShowInterstitial() {
    // Subtracting as integers first keeps whole seconds, which a float of a full Unix time would
    // lose. The absolute value keeps a clock set back from blocking adverts: last shown 1000, now
    // 400, interval 30 gives 600, so one is due.
    const float elapsed = std::fabs(static_cast<float>(KBTClock::NowSeconds() - s_lastShown));
    return elapsed > static_cast<float>(MinShowIntervalInSeconds());
}

void BaseShowInterstitialController::Show() {
    AdsMediationController* facade = AdsMediationController::Instance();
    const bool shouldShow = ShouldShowInterstitial();
    const bool ready = facade && facade->IsInterstitialAvailable();
    const std::string network = facade ? facade->LoadedInterstitialNetwork() : "none";
    if (shouldShow && ready) {
        OnBeforeShow();
        BuiltinAnalytics::LogWillShowInterstitialAds(true, true, network, _placement);
        // The screen may be destroyed while the advert is up, so the callback records the time
        // first and then checks that the controller still exists.
        engine::Ref<BaseShowInterstitialController> self(this);
        facade->ShowInterstitial(_placement, [self](bool shown) {
            if (shown) {
                s_lastShown = KBTClock::NowSeconds();
            }
            BaseShowInterstitialController* controller = self.Get();
            if (!controller) {
                return;
            }
            if (!shown) {
                controller->OnCannotShow();
            }
            controller->Finish();
            controller->OnAfterShow();
        });
        return;
    }
    if (shouldShow) {
        BuiltinAnalytics::LogWillShowInterstitialAds(true, false, network, _placement);
    } else {
        // No advert is due, so readiness is logged as false even if one is loaded.
        BuiltinAnalytics::LogWillShowInterstitialAds(false, false, network, _placement, ExtraParameters());
        BuiltinAnalytics::LogWillShowInterstitialAds(false, false, network, _placement);
    }
    FinishWithoutAdvert();
}

void BaseShowInterstitialController::FinishWithoutAdvert() {
    // Here OnCannotShow comes last; when a show fails in the callback it comes before Finish.
    Finish();
    OnAfterShow();
    OnCannotShow();
}

void BaseShowInterstitialController::Finish() {
    if (_onFinished) {
        _onFinished();
    }
}

}  // namespace KorbaltFoundation::Ads::Impl
