/*
 * Keeps one app-open advert in stock and shows it when no other full-screen advert is up or has
 * just been. A load ends in OnLoaded, which records the outcome and the time; a show uses up the
 * loaded advert and ends in OnClosed, which starts the next load. The SDK's load, close and
 * failure callbacks pass through the handoff before they touch the manager's flags.
 */
#include "KorbaltFoundation/ads/AppOpenAdManager.h"

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "KorbaltFoundation/ads/BaseShowInterstitialController.h"
#include "KorbaltFoundation/attribution/MMPManager.h"
#include "KorbaltFoundation/base/KBTClock.h"
#include "KorbaltFoundation/measurement/AdsRevenueLogger.h"
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"
#include "engine/log/Log.h"

namespace KorbaltFoundation::Ads {

AppOpenAdManager::AppOpenAdManager(std::shared_ptr<ISecondaryAdSdk> sdk, std::string adUnit,
                                   MainThreadHandoff handoff)
    : sdk_(std::move(sdk)), adUnit_(std::move(adUnit)), handoff_(std::move(handoff)) {}

AppOpenAdManager* AppOpenAdManager::Instance() {
    AdsMediationController* facade = AdsMediationController::Instance();
    return facade ? &facade->AppOpenAds() : nullptr;
}

void AppOpenAdManager::LoadAd(ScreenOrientation orientation) {
    // Stored even while a load is under way: that request keeps its old orientation, and the next
    // load uses the new one.
    orientation_ = orientation;
    if (loading_) {
        return;
    }
    loading_ = true;
    MainThreadHandoff handoff = handoff_;
    sdk_->LoadAppOpenAd(adUnit_, orientation, [this, handoff](std::optional<AdError> error) {
        handoff.Run([this, error] { OnLoaded(error); });
    });
}

void AppOpenAdManager::OnLoaded(const std::optional<AdError>& error) {
    loading_ = false;
    loaded_ = !error;
    // A failure is not retried here; the next ShowAdIfAvailable call that finds no advert starts a
    // new load.
    lastLoadFailed_ = error.has_value();
    if (error) {
        engine::Log::Warning("App open ad failed to load: " + error->message);
        return;
    }
    loadTime_ = KBTClock::NowMilliseconds();
}

bool AppOpenAdManager::IsAdAvailable() const {
    // At exactly 14,400,000 ms the advert has expired, although loaded_ is still true.
    return loaded_ && KBTClock::NowMilliseconds() - loadTime_ < kExpiryMilliseconds;
}

void AppOpenAdManager::ShowAdIfAvailable(std::function<void()> finishAction) {
    // The gap is strict: 1999 ms after the last full-screen advert is too soon, 2000 ms is enough.
    const bool mayShow =
        IsAdAvailable() && !isShowing_ && !AdsMediationController::IsFullscreenAdsShowing() &&
        AdsMediationController::MilisecondsFromLastFullscreenAdsShown() > kMinimumGapMilliseconds;
    if (!mayShow) {
        // An advert held back only by the gap or by another advert is kept; a missing or expired
        // one is loaded for next time.
        if (!IsAdAvailable() && !isShowing_) {
            LoadAd(orientation_);
        }
        if (finishAction) {
            finishAction();
        }
        return;
    }
    isShowing_ = true;
    loaded_ = false;
    MainThreadHandoff handoff = handoff_;
    // Both callbacks share this one action, and std::exchange empties it as it is taken, so it
    // runs at most once even if both outcomes are reported.
    auto finish = std::make_shared<std::function<void()>>(std::move(finishAction));
    sdk_->ShowAppOpenAd(
        [this, handoff, finish] {
            handoff.Run([this, finish] {
                // Seen like any other full-screen advert, for the interstitials' pacing.
                Impl::BaseShowInterstitialController::SetLastShown(KBTClock::NowSeconds());
                OnClosed(std::exchange(*finish, {}));
            });
        },
        [this, handoff, finish](const AdError& error) {
            handoff.Run([this, finish, error] {
                engine::Log::Warning("App open ad failed to present: " + error.message);
                OnClosed(std::exchange(*finish, {}));
            });
        },
        [](double revenue, const std::string& network) {
            AdsRevenueLogger::AddAppOpenRevenue(revenue);
            if (MMPManager* attribution = MMPManager::Instance()) {
                attribution->LogAdRevenue({network,
                                           KorbaltAppSettings::Get().SecondaryPlatformName(),
                                           revenue,
                                           "USD",
                                           {{"quantity", "1"}}});
            }
        });
}

void AppOpenAdManager::OnClosed(std::function<void()> finishAction) {
    isShowing_ = false;
    LoadAd(orientation_);
    if (finishAction) {
        finishAction();
    }
}

}  // namespace KorbaltFoundation::Ads
