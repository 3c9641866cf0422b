#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "KorbaltFoundation/adnetwork/IHouseAdPresenter.h"
#include "KorbaltFoundation/mediation/IMediationSdk.h"
#include "KorbaltFoundation/mediation/ISecondaryAdSdk.h"
#include "KorbaltFoundation/settings/LocalAdNetworkConfig.h"
#include "KorbaltFoundation/threads/TimedWorker.h"

namespace KorbaltFoundation::Ads {

// The desktop's ad network, standing in for both ad SDKs. A load fills after
// the configured delay with the configured fill rate (never while offline or
// when told to fail loads); a show presents a house advert through the
// presenter (or fails when told to, or when nothing is loaded) and reports a
// paid impression with the configured revenue. Every notification comes on
// the network's own worker thread, like a real SDK's.
//
// Make it with std::make_shared: presenters call back through a weak handle.
class LocalAdNetwork : public IMediationSdk,
                       public ISecondaryAdSdk,
                       public std::enable_shared_from_this<LocalAdNetwork> {
public:
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorOffline = -1009;
    static constexpr int kErrorNotReady = -24;
    static constexpr int kErrorDisplay = -23;

    LocalAdNetwork(LocalAdNetworkConfig config, std::shared_ptr<IHouseAdPresenter> presenter);
    ~LocalAdNetwork() override;

    // Tests: change behaviour between requests; blocks out every callback.
    void SetConfig(LocalAdNetworkConfig config);
    // Tests: returns once every notification that is due has been delivered.
    void WaitIdle() { worker_.WaitIdle(); }
    int LoadRequests(AdFormat format) const;
    std::map<std::string, std::string> LastBannerExtras() const;
    IHouseAdPresenter& Presenter() { return *presenter_; }

    // IMediationSdk
    void SetCallbacks(MediationSdkCallbacks callbacks) override;
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void LoadInterstitial(const std::string& adUnit) override { Load(AdFormat::Interstitial, adUnit); }
    bool IsInterstitialReady(const std::string&) const override { return IsReady(AdFormat::Interstitial); }
    void ShowInterstitial(const std::string& adUnit, const std::string& placement,
                          const std::string&) override {
        Show(AdFormat::Interstitial, adUnit, placement);
    }
    void LoadRewardedAd(const std::string& adUnit) override { Load(AdFormat::Rewarded, adUnit); }
    bool IsRewardedAdReady(const std::string&) const override { return IsReady(AdFormat::Rewarded); }
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement,
                        const std::string&) override {
        Show(AdFormat::Rewarded, adUnit, placement);
    }
    void CreateBanner(const std::string& adUnit, SdkAdPosition position) override;
    void SetBannerWidth(const std::string&, float) override {}
    void SetBannerBackgroundColor(const std::string&, engine::Color) override {}
    void ShowBanner(const std::string&) override { SetBannerVisible(AdFormat::Banner, true); }
    void HideBanner(const std::string&) override { SetBannerVisible(AdFormat::Banner, false); }
    void DestroyBanner(const std::string&) override { DestroyBannerOf(AdFormat::Banner); }
    void CreateMRec(const std::string& adUnit, SdkAdPosition position) override;
    void ShowMRec(const std::string&) override { SetBannerVisible(AdFormat::Mrec, true); }
    void HideMRec(const std::string&) override { SetBannerVisible(AdFormat::Mrec, false); }
    void DestroyMRec(const std::string&) override { DestroyBannerOf(AdFormat::Mrec); }

    // ISecondaryAdSdk
    void SetCallbacks(SecondaryAdCallbacks callbacks) override;
    void LoadBanner(const std::string& adUnit, BannerPosition position,
                    const std::map<std::string, std::string>& extras) override;
    void ShowLoadedBanner() override { SetBannerVisible(AdFormat::CollapsibleBanner, true); }
    void HideLoadedBanner() override { SetBannerVisible(AdFormat::CollapsibleBanner, false); }
    void DestroyLoadedBanner() override { DestroyBannerOf(AdFormat::CollapsibleBanner); }
    void LoadAppOpenAd(const std::string& adUnit, ScreenOrientation orientation,
                       Completion onLoaded) override;
    void ShowAppOpenAd(std::function<void()> onDismissed, std::function<void(const AdError&)> onFailed,
                       std::function<void(double, const std::string&)> onPaid) override;
    void RequestConsentInfo(bool underAgeOfConsent, Completion onDone) override;
    bool IsConsentFormRequired() const override;
    void LoadAndShowConsentForm(Completion onDone) override;

private:
    struct Unit {
        std::string id;
        bool loading = false;
        bool ready = false;
        int loads = 0;
    };
    struct BannerSlot {
        std::string id;
        bool created = false;
        bool loaded = false;
        bool visible = false;
        int generation = 0;
        BannerPosition position = BannerPosition::Bottom;
    };

    // The outcome of a request is decided when it is made, on the caller's thread.
    std::optional<AdError> DecideFill();
    bool StartLoad(AdFormat format, const std::string& adUnit);
    void Load(AdFormat format, const std::string& adUnit);
    void CompleteLoad(AdFormat format, const std::optional<AdError>& error);
    void NotifyLoad(AdFormat format, const AdInfo& info, const std::optional<AdError>& error);
    bool IsReady(AdFormat format) const;
    void Show(AdFormat format, const std::string& adUnit, const std::string& placement);
    void FailDisplay(AdFormat format, const AdInfo& info, AdError error);
    bool Present(AdFormat format, const AdInfo& info, std::function<void(HouseAdOutcome)> onClosed);
    void OnFullScreenClosed(AdFormat format, const AdInfo& info, HouseAdOutcome outcome);
    void CreateBannerSlot(AdFormat format, const std::string& adUnit, BannerPosition position);
    void FinishBannerLoad(AdFormat format, int generation, std::optional<AdError> error);
    void SetBannerVisible(AdFormat format, bool visible);
    void DestroyBannerOf(AdFormat format);
    void RefreshBanner(AdFormat format, const BannerSlot& slot);
    double FillDelay() const;
    AdInfo InfoFor(AdFormat format, const std::string& adUnit, const std::string& placement) const;
    void NotifyBanner(AdFormat format, const AdInfo& info, std::optional<AdError> error);

    mutable std::mutex stateLock_;
    LocalAdNetworkConfig config_;
    std::mt19937 random_;
    std::map<AdFormat, Unit> units_;
    std::map<AdFormat, BannerSlot> banners_;
    std::map<std::string, std::string> lastBannerExtras_;

    // Held while a notification runs, so unsubscribing waits for it.
    std::mutex callbackLock_;
    MediationSdkCallbacks mediation_;
    SecondaryAdCallbacks secondary_;

    std::shared_ptr<IHouseAdPresenter> presenter_;
    TimedWorker worker_;  // last: joined first, while everything above still exists
};

}  // namespace KorbaltFoundation::Ads
