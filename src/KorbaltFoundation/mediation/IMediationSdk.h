#pragma once

#include <string>

#include "KorbaltFoundation/mediation/MediationSdkCallbacks.h"
#include "KorbaltFoundation/mediation/SdkAdPosition.h"
#include "engine/runtime/Color.h"

namespace KorbaltFoundation::Ads {

// The ad mediation SDK under MaxAdsMediation. Calls come from the main
// thread; notifications go to the callbacks on the SDK's thread.
class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    // Replaces every callback; once it returns, no earlier callback is running
    // or will run. SetCallbacks({}) unsubscribes.
    virtual void SetCallbacks(MediationSdkCallbacks callbacks) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;

    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement,
                                  const std::string& customData) = 0;

    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement,
                                const std::string& customData) = 0;

    virtual void CreateBanner(const std::string& adUnit, SdkAdPosition position) = 0;
    virtual void SetBannerWidth(const std::string& adUnit, float width) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, engine::Color color) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
    virtual void DestroyBanner(const std::string& adUnit) = 0;

    virtual void CreateMRec(const std::string& adUnit, SdkAdPosition position) = 0;
    virtual void ShowMRec(const std::string& adUnit) = 0;
    virtual void HideMRec(const std::string& adUnit) = 0;
    virtual void DestroyMRec(const std::string& adUnit) = 0;
};

}  // namespace KorbaltFoundation::Ads
