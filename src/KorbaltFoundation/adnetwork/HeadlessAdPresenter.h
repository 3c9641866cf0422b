#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "KorbaltFoundation/adnetwork/IHouseAdPresenter.h"
#include "engine/runtime/Routine.h"

namespace KorbaltFoundation::Ads {

// Presents house adverts without a window. A full-screen advert is watched
// to the end once its close-button delay and watch time have passed (in real
// seconds of the world's clock; at once when both are zero), unless the
// player "closes" it early: SetCloseEarly makes every advert close as soon
// as it appears, CloseNow closes the one showing. Banners are only recorded.
class HeadlessAdPresenter : public IHouseAdPresenter {
public:
    HeadlessAdPresenter();

    void Present(const HouseAd& ad, std::function<void(HouseAdOutcome)> onClosed) override;
    bool IsPresenting() const override;
    void ShowBanner(AdFormat format, BannerPosition position) override;
    void HideBanner(AdFormat format) override;

    void SetCloseEarly(bool closeEarly) { closeEarly_ = closeEarly; }
    // Closes the advert showing now; watched to the end only if its watch
    // time has passed.
    void CloseNow();
    int PresentedCount() const { return presented_; }
    // Where the banner of `format` shows, if it does.
    std::optional<BannerPosition> VisibleBanner(AdFormat format) const;

private:
    struct Showing {
        int id = 0;
        HouseAd ad;
        double shownAt = 0.0;
        std::function<void(HouseAdOutcome)> onClosed;
    };
    struct State {
        std::optional<Showing> showing;
    };

    static engine::Routine WatchToEnd(std::weak_ptr<State> state, int id, double seconds);
    static void Finish(State& state, bool watchedToEnd);
    static double RealNow();

    std::shared_ptr<State> state_ = std::make_shared<State>();
    bool closeEarly_ = false;
    int presented_ = 0;
    int nextId_ = 1;
    mutable std::mutex bannerLock_;
    std::map<AdFormat, BannerPosition> banners_;
};

}  // namespace KorbaltFoundation::Ads
