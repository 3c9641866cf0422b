/*
 * Drives a single collapsible banner through the second SDK and reports what it earns. Init
 * connects the SDK's notifications to the facade's event slots; ShowBanner then requests a banner
 * when none exists or the position changed, and shows it. The created_ and position_ pair
 * remembers the last request, so repeated calls for one position reuse the same banner.
 */
#include "KorbaltFoundation/mediation/CollapsibleBannerAdsMediation.h"

#include "KorbaltFoundation/attribution/MMPManager.h"
#include "KorbaltFoundation/base/RequestId.h"
#include "KorbaltFoundation/measurement/AdsRevenueLogger.h"
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"

namespace KorbaltFoundation::Ads {

CollapsibleBannerAdsMediation::CollapsibleBannerAdsMediation(std::shared_ptr<ISecondaryAdSdk> sdk,
                                                             const KorbaltAppSettings& settings)
    : sdk_(std::move(sdk)),
      unit_(settings.AdUnitId(AdFormat::CollapsibleBanner)),
      platformName_(settings.SecondaryPlatformName()) {}

// The callbacks hold a raw this, so they are replaced with empty ones before the members go away.
CollapsibleBannerAdsMediation::~CollapsibleBannerAdsMediation() {
    sdk_->SetCallbacks(SecondaryAdCallbacks{});
}

void CollapsibleBannerAdsMediation::Init() {
    SecondaryAdCallbacks callbacks;
    callbacks.onBannerLoaded = [this] { Raise(onBannerLoaded); };
    callbacks.onBannerLoadFailed = [this](const AdError&) { Raise(onBannerLoadFailed); };
    callbacks.onBannerPaid = [this](double revenue, const std::string& network) {
        OnBannerPaid(revenue, network);
    };
    sdk_->SetCallbacks(std::move(callbacks));
}

void CollapsibleBannerAdsMediation::ShowBanner(BannerPosition position) {
    // A position is given only when loading, so a move means destroy and load again: Bottom then
    // Top makes two requests, Bottom then Bottom just one.
    if (created_ && position != position_) {
        DestroyBanner();
    }
    if (!created_) {
        position_ = position;
        // Set when the request is made, without waiting for onBannerLoaded.
        created_ = true;
        sdk_->LoadBanner(unit_, position,
                         {{"collapsible", position == BannerPosition::Bottom ? "bottom" : "top"},
                          {"collapsible_request_id", RequestId::NewUuid()}});
    }
    // Also reached when the banner already exists, which brings a hidden one back without a new
    // request.
    sdk_->ShowLoadedBanner();
}

void CollapsibleBannerAdsMediation::HideBanner() {
    sdk_->HideLoadedBanner();
}

void CollapsibleBannerAdsMediation::DestroyBanner() {
    sdk_->DestroyLoadedBanner();
    // Clearing the flag makes the next ShowBanner load afresh; HideBanner leaves it set.
    created_ = false;
}

// Runs on the SDK's thread for real notifications, and of this object's members reads only
// platformName_, which is fixed at construction.
void CollapsibleBannerAdsMediation::OnBannerPaid(double revenue, const std::string& networkName) {
    if (MMPManager* attribution = MMPManager::Instance()) {
        attribution->LogAdRevenue({networkName, platformName_, revenue, "USD", {{"quantity", "1"}}});
    }
    AdsRevenueLogger::LogAdsRevenueEvent({{"ad_platform", platformName_},
                                          {"ad_format", std::string("banner")},
                                          {"value", revenue},
                                          {"currency", std::string("USD")}});
    AdsRevenueLogger::AddBannerRevenue(revenue);
}

}  // namespace KorbaltFoundation::Ads
