#pragma once

#include <functional>
#include <string>

#include "KorbaltFoundation/mediation/BannerPosition.h"

namespace KorbaltFoundation::Ads {

// One ad mediation adapter of the facade. Operations are called on the main
// thread; the events are raised on whatever thread the SDK called back on,
// and the facade moves them to the main thread. A format an adapter does
// not serve keeps the default (nothing / false).
class BaseAdsMediation {
public:
    virtual ~BaseAdsMediation() = default;

    virtual bool IsInterstitialAvailable() { return false; }
    virtual bool IsRewardedAdsAvailable() { return false; }
    virtual bool IsRewardedInterstitialAvailable() { return false; }
    virtual void Init() {}
    virtual void InitInterstitial() {}
    virtual void LoadInterstitial() {}
    virtual void ShowInterstitial(const std::string& /*placement*/) {}
    virtual void InitRewardedAds() {}
    virtual void LoadRewardedAds() {}
    virtual void ShowRewardedAds(const std::string& /*placement*/) {}
    virtual void ShowBanner(BannerPosition /*position*/) {}
    virtual void ShowBanner(BannerPosition position, bool /*needReload*/) { ShowBanner(position); }
    virtual void HideBanner() {}
    virtual void DestroyBanner() {}
    virtual void InitRewardedInterstitialAds() {}
    virtual void LoadRewardedInterstitial() {}
    virtual void ShowRewardedInterstitial(const std::string& /*placement*/) {}
    virtual void ShowMrec(BannerPosition /*position*/) {}
    virtual void HideMrec() {}

    // Event slots, set by the facade before Init.
    std::function<void()> onInterstitialClosed;
    std::function<void()> onInterstitialLoadFailed;
    std::function<void()> onInterstitialDisplayFailed;
    std::function<void(const std::string& network)> onInterstitialLoaded;
    std::function<void()> onRewardedClosed;
    std::function<void()> onRewardedDisplayFailed;
    std::function<void(const std::string& network)> onRewardedLoaded;
    std::function<void()> onRewardedLoadFailed;
    std::function<void()> onRewardEarned;
    std::function<void()> onBannerLoaded;
    std::function<void()> onBannerLoadFailed;
    std::function<void()> onMrecLoaded;
    std::function<void()> onRewardedInterstitialClosed;
    std::function<void()> onRewardedInterstitialLoadFailed;
    std::function<void(const std::string& network)> onRewardedInterstitialLoaded;

protected:
    static void Raise(const std::function<void()>& slot) {
        if (slot) {
            slot();
        }
    }
    static void Raise(const std::function<void(const std::string&)>& slot, const std::string& value) {
        if (slot) {
            slot(value);
        }
    }
};

}  // namespace KorbaltFoundation::Ads
