#pragma once

#include <memory>
#include <string>

#include "KorbaltFoundation/mediation/AdInfo.h"
#include "KorbaltFoundation/mediation/BaseAdsMediation.h"
#include "KorbaltFoundation/mediation/IMediationSdk.h"

namespace KorbaltFoundation {
class KorbaltAppSettings;
}

namespace KorbaltFoundation::Ads {

// The main adapter: banners, MRECs, interstitials and rewarded videos from
// the ad mediation SDK, and the revenue of every paid impression reported to
// analytics, attribution and the revenue totals.
class MaxAdsMediation : public BaseAdsMediation {
public:
    MaxAdsMediation(std::shared_ptr<IMediationSdk> sdk, const KorbaltAppSettings& settings);
    ~MaxAdsMediation() override;

    bool IsInterstitialAvailable() override;
    bool IsRewardedAdsAvailable() override;
    bool IsRewardedInterstitialAvailable() override { return false; }
    void Init() override;
    void LoadInterstitial() override;
    void ShowInterstitial(const std::string& placement) override;
    void LoadRewardedAds() override;
    void ShowRewardedAds(const std::string& placement) override;
    void ShowBanner(BannerPosition position) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void ShowMrec(BannerPosition position) override;
    void HideMrec() override;

    // Any thread: the revenue of one paid impression (public for tests).
    void OnAdRevenuePaid(const AdInfo& info);

    bool IsBannerLoaded() const { return isBannerLoaded; }
    BannerPosition CurrentBannerPosition() const { return currentBannerPosition; }
    bool IsMrecLoaded() const { return isMrecLoaded; }
    BannerPosition CurrentMrecPosition() const { return currentMrecPosition; }

private:
    MediationSdkCallbacks Handlers();
    void CreateBanner(BannerPosition position);
    void CreateMrec(BannerPosition position);

    std::shared_ptr<IMediationSdk> sdk_;
    std::string sdkKey_;
    std::string platformName_;
    std::string bannerUnit_;
    std::string interstitialUnit_;
    std::string rewardedUnit_;
    std::string mrecUnit_;
    bool isBannerLoaded = false;
    BannerPosition currentBannerPosition = BannerPosition::Bottom;
    bool isMrecLoaded = false;
    BannerPosition currentMrecPosition = BannerPosition::Bottom;
};

}  // namespace KorbaltFoundation::Ads
