#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "KorbaltFoundation/mediation/ISecondaryAdSdk.h"
#include "KorbaltFoundation/mediation/ScreenOrientation.h"
#include "KorbaltFoundation/threads/MainThreadHandoff.h"

namespace KorbaltFoundation::Ads {

// The app-open advert shown at start-up and on return to the app. Owned by
// the facade; main thread.
class AppOpenAdManager {
public:
    static constexpr std::int64_t kExpiryMilliseconds = 4LL * 60 * 60 * 1000;
    static constexpr std::int64_t kMinimumGapMilliseconds = 1999;

    AppOpenAdManager(std::shared_ptr<ISecondaryAdSdk> sdk, std::string adUnit, MainThreadHandoff handoff);

    // The facade's manager, or null when there is no facade.
    static AppOpenAdManager* Instance();

    void LoadAd(ScreenOrientation orientation);
    // Loaded less than four hours ago.
    bool IsAdAvailable() const;
    bool LastLoadFailed() const { return lastLoadFailed_; }
    bool IsShowing() const { return isShowing_; }
    // Shows the advert when it may be shown, and calls `finishAction` on the
    // main thread once it is dismissed or fails; otherwise calls it at once
    // (loading a fresh advert when there is none).
    void ShowAdIfAvailable(std::function<void()> finishAction);

private:
    void OnLoaded(const std::optional<AdError>& error);
    void OnClosed(std::function<void()> finishAction);

    std::shared_ptr<ISecondaryAdSdk> sdk_;
    std::string adUnit_;
    MainThreadHandoff handoff_;
    ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    bool loading_ = false;
    bool loaded_ = false;
    bool lastLoadFailed_ = false;
    bool isShowing_ = false;
    std::int64_t loadTime_ = 0;
};

}  // namespace KorbaltFoundation::Ads
