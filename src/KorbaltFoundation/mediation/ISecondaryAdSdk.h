#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "KorbaltFoundation/mediation/AdError.h"
#include "KorbaltFoundation/mediation/BannerPosition.h"
#include "KorbaltFoundation/mediation/ScreenOrientation.h"
#include "KorbaltFoundation/mediation/SecondaryAdCallbacks.h"

namespace KorbaltFoundation::Ads {

// The second ad SDK: collapsible banners, the app-open advert and the
// consent service. Calls come from the main thread; every completion is
// called on the SDK's thread, exactly once.
class ISecondaryAdSdk {
public:
    using Completion = std::function<void(std::optional<AdError> error)>;

    virtual ~ISecondaryAdSdk() = default;

    // As IMediationSdk::SetCallbacks.
    virtual void SetCallbacks(SecondaryAdCallbacks callbacks) = 0;

    virtual void LoadBanner(const std::string& adUnit, BannerPosition position,
                            const std::map<std::string, std::string>& extras) = 0;
    virtual void ShowLoadedBanner() = 0;
    virtual void HideLoadedBanner() = 0;
    virtual void DestroyLoadedBanner() = 0;

    virtual void LoadAppOpenAd(const std::string& adUnit, ScreenOrientation orientation,
                               Completion onLoaded) = 0;
    virtual void ShowAppOpenAd(
        std::function<void()> onDismissed, std::function<void(const AdError&)> onFailed,
        std::function<void(double revenue, const std::string& networkName)> onPaid) = 0;

    virtual void RequestConsentInfo(bool underAgeOfConsent, Completion onDone) = 0;
    virtual bool IsConsentFormRequired() const = 0;
    virtual void LoadAndShowConsentForm(Completion onDone) = 0;
};

}  // namespace KorbaltFoundation::Ads
