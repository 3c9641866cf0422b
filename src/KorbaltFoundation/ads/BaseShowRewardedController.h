#pragma once

#include <functional>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/ComponentRegistry.h"

namespace KorbaltFoundation::Ads::Impl {

// Put on a screen that offers a rewarded video. Show() raises exactly one of
// not-available, failed-to-show or closed(rewarded); grant the reward only
// in closed(true). Every event comes on the main thread.
class BaseShowRewardedController : public engine::Component {
public:
    void Show();
    void SetPlacement(std::string placement) { _placement = std::move(placement); }
    void SetOnRewardedAdsNotAvailable(std::function<void()> f) { _onRewardedAdsNotAvailable = std::move(f); }
    void SetOnRewardedAdsStart(std::function<void()> f) { _onRewardedAdsStart = std::move(f); }
    void SetOnRewardedAdsFailedToShow(std::function<void()> f) { _onRewardedAdsFailedToShow = std::move(f); }
    void SetOnRewardedAdsClosed(std::function<void(bool rewarded)> f) { _onRewardedAdsClosed = std::move(f); }

    template <typename T>
    static void RegisterAs(engine::ComponentRegistry& registry, std::string name) {
        registry.Register<T>(std::move(name)).Field("_placement", &BaseShowRewardedController::_placement);
    }

protected:
    virtual void OnBeforeShow() {}
    virtual void OnAfterShow() {}
    virtual void OnNoInternet() {}

    std::string _placement;
    std::function<void()> _onRewardedAdsNotAvailable;
    std::function<void()> _onRewardedAdsStart;
    std::function<void()> _onRewardedAdsFailedToShow;
    std::function<void(bool)> _onRewardedAdsClosed;

private:
    static void Raise(const std::function<void()>& event) {
        if (event) {
            event();
        }
    }
};

}  // namespace KorbaltFoundation::Ads::Impl
