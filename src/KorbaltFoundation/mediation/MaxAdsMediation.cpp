/*
 * Adapts the main mediation SDK to the facade's interface. Calls from the facade go straight to
 * the SDK with the ad unit read from the settings at construction, while SDK notifications come
 * back through the callbacks built in Handlers, which raise the matching event slot or go to
 * OnAdRevenuePaid. Banner and MREC each keep a created flag and a position, so showing one again
 * reuses it unless the position changed. OnAdRevenuePaid sends each payment to the running totals,
 * attribution and analytics.
 */
#include "KorbaltFoundation/mediation/MaxAdsMediation.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "KorbaltFoundation/attribution/MMPManager.h"
#include "KorbaltFoundation/measurement/AdsRevenueLogger.h"
#include "KorbaltFoundation/settings/KorbaltAppSettings.h"

namespace KorbaltFoundation::Ads {
namespace {

// Maps each anchor to the SDK position of the same place. The switch has no default, so compilers
// that check enum switches can point out a newly added value that is not handled here.
SdkAdPosition MrecPosition(BannerPosition position) {
    switch (position) {
        case BannerPosition::Top:
            return SdkAdPosition::TopCenter;
        case BannerPosition::Bottom:
            return SdkAdPosition::BottomCenter;
        case BannerPosition::Center:
            return SdkAdPosition::Centered;
        case BannerPosition::TopLeft:
            return SdkAdPosition::TopLeft;
        case BannerPosition::TopRight:
            return SdkAdPosition::TopRight;
        case BannerPosition::BottomLeft:
            return SdkAdPosition::BottomLeft;
        case BannerPosition::BottomRight:
            return SdkAdPosition::BottomRight;
        case BannerPosition::CenterLeft:
            return SdkAdPosition::CenterLeft;
        case BannerPosition::CenterRight:
            return SdkAdPosition::CenterRight;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return SdkAdPosition::BottomCenter;
}

// Takes its argument by value, so the caller's text stays unchanged. The lambda parameter is
// unsigned char because std::tolower is undefined for negative values other than EOF, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

MaxAdsMediation::MaxAdsMediation(std::shared_ptr<IMediationSdk> sdk, const KorbaltAppSettings& settings)
    : sdk_(std::move(sdk)),
      sdkKey_(settings.MediationSdkKey()),
      platformName_(settings.MediationPlatformName()),
      bannerUnit_(settings.AdUnitId(AdFormat::Banner)),
      interstitialUnit_(settings.AdUnitId(AdFormat::Interstitial)),
      rewardedUnit_(settings.AdUnitId(AdFormat::Rewarded)),
      mrecUnit_(settings.AdUnitId(AdFormat::Mrec)) {}

MaxAdsMediation::~MaxAdsMediation() {
    // Waits for a notification in flight: none can reach this adapter afterwards.
    sdk_->SetCallbacks(MediationSdkCallbacks{});
}

// Readiness is asked of the SDK each time rather than remembered from onInterstitialLoaded, so
// there is no local flag to keep in step.
bool MaxAdsMediation::IsInterstitialAvailable() {
    return sdk_->IsInterstitialReady(interstitialUnit_);
}
bool MaxAdsMediation::IsRewardedAdsAvailable() {
    return sdk_->IsRewardedAdReady(rewardedUnit_);
}

void MaxAdsMediation::Init() {
    // Callbacks go in before InitializeSdk so that the initialized notification and everything
    // after it finds a handler; the key too must be set before initialization starts.
    sdk_->SetCallbacks(Handlers());
    sdk_->SetSdkKey(sdkKey_);
    sdk_->InitializeSdk();
}

// Each lambda captures this and looks up its slot when the notification arrives. The captured
// pointer is valid only while the adapter lives, which is why the destructor replaces the whole
// set.
MediationSdkCallbacks MaxAdsMediation::Handlers() {
    MediationSdkCallbacks c;
    // One handler is copied into all four revenue slots, as OnAdRevenuePaid tells the formats
    // apart by info.adFormat.
    auto revenue = [this](const std::string&, const AdInfo& info) { OnAdRevenuePaid(info); };
    c.onSdkInitialized = [this] { InitRewardedAds(); };
    c.onInterstitialHidden = [this](const std::string&, const AdInfo&) { Raise(onInterstitialClosed); };
    c.onInterstitialLoadFailed = [this](const std::string&, const AdError&) {
        Raise(onInterstitialLoadFailed);
    };
    c.onInterstitialDisplayFailed = [this](const std::string&, const AdError&, const AdInfo&) {
        Raise(onInterstitialDisplayFailed);
    };
    c.onInterstitialLoaded = [this](const std::string&, const AdInfo& info) {
        Raise(onInterstitialLoaded, info.networkName);
    };
    c.onInterstitialRevenuePaid = revenue;
    c.onRewardedHidden = [this](const std::string&, const AdInfo&) { Raise(onRewardedClosed); };
    c.onRewardedDisplayFailed = [this](const std::string&, const AdError&, const AdInfo&) {
        Raise(onRewardedDisplayFailed);
    };
    c.onRewardedLoaded = [this](const std::string&, const AdInfo& info) {
        Raise(onRewardedLoaded, info.networkName);
    };
    c.onRewardedLoadFailed = [this](const std::string&, const AdError&) { Raise(onRewardedLoadFailed); };
    c.onRewardedReceivedReward = [this](const std::string&, const AdInfo&) { Raise(onRewardEarned); };
    c.onRewardedRevenuePaid = revenue;
    c.onBannerLoaded = [this](const std::string&, const AdInfo&) { Raise(onBannerLoaded); };
    c.onBannerLoadFailed = [this](const std::string&, const AdError&) { Raise(onBannerLoadFailed); };
    c.onBannerRevenuePaid = revenue;
    c.onMrecLoaded = [this](const std::string&, const AdInfo&) { Raise(onMrecLoaded); };
    c.onMrecRevenuePaid = revenue;
    return c;
}

void MaxAdsMediation::LoadInterstitial() {
    sdk_->LoadInterstitial(interstitialUnit_);
}

void MaxAdsMediation::ShowInterstitial(const std::string& placement) {
    sdk_->ShowInterstitial(interstitialUnit_, placement, "");
}

void MaxAdsMediation::LoadRewardedAds() {
    sdk_->LoadRewardedAd(rewardedUnit_);
}

void MaxAdsMediation::ShowRewardedAds(const std::string&) {
    sdk_->ShowRewardedAd(rewardedUnit_, "", "");
}

// After the first call the banner exists, and a repeat with the same position only shows it.
// Bottom, Bottom, Top creates the banner, reuses it, then destroys and recreates it.
void MaxAdsMediation::ShowBanner(BannerPosition position) {
    if (!isBannerLoaded) {
        CreateBanner(position);
    } else if (position != currentBannerPosition) {
        // The SDK interface takes a banner's position only at creation, so moving it means
        // replacing it under the same ad unit.
        DestroyBanner();
        CreateBanner(position);
    }
    sdk_->ShowBanner(bannerUnit_);
}

void MaxAdsMediation::CreateBanner(BannerPosition position) {
    currentBannerPosition = position;
    // Top alone maps to the top edge; any other position, Center included, gives a bottom-centred
    // banner, unlike MRECs, which use the full mapping.
    sdk_->CreateBanner(bannerUnit_, position == BannerPosition::Top ? SdkAdPosition::TopCenter
                                                                    : SdkAdPosition::BottomCenter);
    sdk_->SetBannerWidth(bannerUnit_, 320);
    sdk_->SetBannerBackgroundColor(bannerUnit_, engine::Color::Clear());
    // Means that the banner was created, not that an advert arrived; onBannerLoaded reports that
    // separately.
    isBannerLoaded = true;
}

void MaxAdsMediation::HideBanner() {
    sdk_->HideBanner(bannerUnit_);
}

void MaxAdsMediation::DestroyBanner() {
    sdk_->DestroyBanner(bannerUnit_);
    // Without this reset the next ShowBanner at the same position would skip creation and show a
    // destroyed banner.
    isBannerLoaded = false;
}

// Follows the same create, reuse or replace steps as ShowBanner, with its own flag and position,
// so a banner and an MREC can exist together.
void MaxAdsMediation::ShowMrec(BannerPosition position) {
    if (!isMrecLoaded) {
        CreateMrec(position);
    } else if (position != currentMrecPosition) {
        // The flag needs no reset here because CreateMrec sets it again at once.
        sdk_->DestroyMRec(mrecUnit_);
        CreateMrec(position);
    }
    sdk_->ShowMRec(mrecUnit_);
}

void MaxAdsMediation::CreateMrec(BannerPosition position) {
    currentMrecPosition = position;
    sdk_->CreateMRec(mrecUnit_, MrecPosition(position));
    isMrecLoaded = true;
}

void MaxAdsMediation::HideMrec() {
    sdk_->HideMRec(mrecUnit_);
}

// Called on the SDK's thread; it reads only platformName_ from the adapter, which does not change
// after construction, and the totals are queued by AdsRevenueLogger. For example, "INTER" with
// revenue 0.02 adds 0.02 to the interstitial total, logs the attribution revenue and
// "interstitial_impressions", and sends one "ad_impression" event.
void MaxAdsMediation::OnAdRevenuePaid(const AdInfo& info) {
    const double revenue = info.revenue;
    // Lower case serves only the comparisons below; the analytics event carries the SDK's own
    // spelling.
    const std::string format = Lower(info.adFormat);
    // Stays empty for a format without a branch, such as "MREC": no total changes and no
    // attribution event is named, but the revenue record and the analytics event still go out.
    std::string attributionEvent;
    if (format == "banner") {
        AdsRevenueLogger::AddBannerRevenue(revenue);
        attributionEvent = "banner_impressions";
    } else if (format == "inter") {
        AdsRevenueLogger::AddInterRevenue(revenue);
        attributionEvent = "interstitial_impressions";
    } else if (format == "rewarded") {
        AdsRevenueLogger::AddRewardedRevenue(revenue);
        attributionEvent = "rewarded_impressions";
    }
    AdRevenueRecord record{info.networkName, platformName_, revenue, "USD", {{"quantity", "1"}}};
    if (MMPManager* attribution = MMPManager::Instance()) {
        attribution->LogAdRevenue(record);
        if (!attributionEvent.empty()) {
            // Reuses the record's parameters, so the impression event carries the same quantity of
            // "1" as the revenue record.
            attribution->LogEvent(attributionEvent, record.parameters);
        }
    }
    // Outside the attribution check, so analytics gets the impression even when there is no
    // attribution instance.
    AdsRevenueLogger::LogAdsRevenueEvent({{"ad_platform", platformName_},
                                          {"ad_source", info.networkName},
                                          {"ad_unit_name", info.adUnitIdentifier},
                                          {"ad_format", info.adFormat},
                                          {"value", revenue},
                                          {"currency", std::string("USD")}});
}

}  // namespace KorbaltFoundation::Ads
