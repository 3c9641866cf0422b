#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "KorbaltFoundation/ads/AppOpenAdManager.h"
#include "KorbaltFoundation/ads/BannerAppearance.h"
#include "KorbaltFoundation/mediation/BaseAdsMediation.h"
#include "KorbaltFoundation/mediation/IMediationSdk.h"
#include "KorbaltFoundation/mediation/ISecondaryAdSdk.h"
#include "KorbaltFoundation/settings/AdFormat.h"
#include "KorbaltFoundation/threads/MainThreadHandoff.h"
#include "engine/runtime/Component.h"

namespace KorbaltFoundation::Ads {

// The one door of the game to advertising. A component on its own
// persistent object ("AdsMediationController"), made by the first
// Instance() call on the main thread. It owns the main adapter
// (MaxAdsMediation) and the collapsible-banner adapter and turns their
// callbacks, which may come from SDK threads, into main-thread callbacks.
// Every show request ends in exactly one callback.
class AdsMediationController : public engine::Component {
public:
    ~AdsMediationController() override;

    static AdsMediationController* Instance();
    // The facade if it exists; never creates one (for disable and destroy hooks).
    static AdsMediationController* Existing();
    // The SDKs the next facade is built over (the app with its presenter,
    // tests with their network). Without them the facade builds a local ad
    // network from the app settings with a headless presenter.
    static void InstallSdks(std::shared_ptr<IMediationSdk> mediation,
                            std::shared_ptr<ISecondaryAdSdk> secondary);

    static bool IsFullscreenAdsShowing();
    // Unix milliseconds of the last full-screen advert's end (0: none yet).
    static std::int64_t LastFullscreenAdsShown();
    static std::int64_t MilisecondsFromLastFullscreenAdsShown();

    void Awake() override;
    void OnDestroy() override;

    void InitInterstitial();
    void InitRewardedAds();
    void InitRewardedInterstitialAds();
    void StartConsentProgress(std::function<void()> onConsentFinished);

    bool IsInterstitialAvailable();
    bool IsRewardedAvailable();
    void ShowInterstitial(const std::string& placement, std::function<void(bool shown)> onFinished);
    void ShowRewardedAds(const std::string& placement, std::function<void()> onShowFailed,
                         std::function<void(bool rewarded)> onFinished);
    const std::string& LoadedInterstitialNetwork() const { return loadedInterstitialNetwork; }
    const std::string& LoadedRewardedNetwork() const { return loadedRewardedNetwork; }

    // Banner and MREC appearance stacks (the controllers of Impl drive them).
    void PushBannerAppearance(engine::GameObject& owner, BannerPosition position, bool show,
                              bool shouldShowBanner);
    void RemoveBannerAppearance(engine::GameObject& owner, bool shouldShowBanner);
    void ForceHideBanner();
    void PushMrecAppearance(engine::GameObject& owner, BannerPosition position, bool show,
                            bool shouldShowMrec);
    void RemoveMrecAppearance(engine::GameObject& owner, bool shouldShowMrec);
    void ForceHideMrec();
    bool IsBannerShowing() const { return _isBannerShowing; }
    BannerPosition LastBannerPosition() const { return _lastBannerPosition; }
    bool IsMrecShowing() const { return mrecShowing_; }

    AppOpenAdManager& AppOpenAds() { return *appOpen_; }
    BaseAdsMediation& MainMediation() { return *adsMediation; }

private:
    void CreateAdapters();
    void Subscribe(BaseAdsMediation& adapter);
    void Load(AdFormat format);
    void OnLoaded(AdFormat format, const std::string& network);
    void OnLoadFailed(AdFormat format);
    engine::Routine RetryLoad(AdFormat format, double delaySeconds);
    void FinishInterstitial(bool shown);
    void OnRewardedClosed();
    void OnRewardedDisplayFailed();
    engine::Routine FinishRewardedNextFrame();
    void RecordFullscreenEnd();
    void UpdateBanner();
    void UpdateMrec();
    void OnCollapsibleBannerFailed();
    BaseAdsMediation& BannerMediation();
    static void RemoveTopmostOf(std::vector<BannerAppearance>& stack, engine::GameObject& owner);

    std::shared_ptr<IMediationSdk> mediationSdk_;
    std::shared_ptr<ISecondaryAdSdk> secondarySdk_;
    std::unique_ptr<BaseAdsMediation> adsMediation;
    std::unique_ptr<BaseAdsMediation> collapsibleMediation_;
    BaseAdsMediation* _bannerMediation = nullptr;
    std::unique_ptr<AppOpenAdManager> appOpen_;
    MainThreadHandoff handoff_;
    std::thread::id mainThread;

    std::function<void(bool)> onIntersititalFinished;
    std::function<void()> onRewardedShowFailed;
    std::function<void(bool)> onRewardedFinished;
    bool gotRewarded = false;
    std::map<AdFormat, int> retryCounts_;
    std::string loadedInterstitialNetwork = "none";
    std::string loadedRewardedNetwork = "none";

    std::vector<BannerAppearance> _bannerAppearances;
    std::vector<BannerAppearance> _mrecAppearances;
    bool _shouldShowBanner = true;
    bool _shouldShowMrec = true;
    bool _isBannerShowing = false;
    bool mrecShowing_ = false;
    BannerPosition _lastBannerPosition = BannerPosition::Bottom;
};

}  // namespace KorbaltFoundation::Ads
