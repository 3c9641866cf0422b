#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "KorbaltFoundation/analytics/AnalyticsParameter.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/ComponentRegistry.h"

namespace KorbaltFoundation::Ads::Impl {

// Put on a screen that may show an interstitial. Show() decides with the
// pacing test (shared by every interstitial controller) and calls
// `_onFinished` in every case: after the advert, or at once.
// The game's subclass supplies the pacing interval and the no-ads rule.
class BaseShowInterstitialController : public engine::Component {
public:
    void Show();
    void SetOnFinished(std::function<void()> onFinished) { _onFinished = std::move(onFinished); }
    void SetPlacement(std::string placement) { _placement = std::move(placement); }

    // |now − last shown| in Unix seconds, strictly above the interval.
    virtual bool ShouldShowInterstitial();
    virtual int MinShowIntervalInSeconds() { return 0; }

    // Unix seconds of the last interstitial shown and closed (0: none).
    static std::int64_t LastShown() { return s_lastShown; }
    static void SetLastShown(std::int64_t unixSeconds) { s_lastShown = unixSeconds; }

    // Registers `T` (this class or a subclass) with the authored "_placement".
    template <typename T>
    static void RegisterAs(engine::ComponentRegistry& registry, std::string name) {
        registry.Register<T>(std::move(name))
            .Field("_placement", &BaseShowInterstitialController::_placement);
    }

protected:
    virtual void OnBeforeShow() {}
    virtual void OnAfterShow() {}
    virtual void OnCannotShow() {}
    // Extra parameters of the will-show event when no advert is due.
    virtual std::vector<AnalyticsParameter> ExtraParameters() { return {}; }

    std::string _placement;
    std::function<void()> _onFinished;

private:
    void Finish();
    void FinishWithoutAdvert();
    static std::int64_t s_lastShown;
};

}  // namespace KorbaltFoundation::Ads::Impl
