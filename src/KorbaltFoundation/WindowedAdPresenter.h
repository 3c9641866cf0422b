#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>

#include "KorbaltFoundation/IHouseAdPresenter.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Vec2.h"

namespace engine {
class DrawList;
struct PointerState;
}  // namespace engine

namespace KorbaltFoundation::Ads {

// Presents house adverts in the game window as a full-screen overlay drawn
// with screen-space commands (reference pixels of the 1080 × 1920 canvas):
// a dimmed backdrop, a panel, a progress bar (the close countdown, or the
// watch time of a rewarded video) and a close button that appears when the
// countdown is over and closes on a press. Banners and MRECs are drawn as
// panels at their positions. Driven once a frame by HouseAdOverlaySystem.
class WindowedAdPresenter : public IHouseAdPresenter {
public:
    // `viewport` gives the window's viewport in pixels (the canvas is
    // letterboxed inside it), to map the pointer onto the canvas.
    explicit WindowedAdPresenter(std::function<engine::Rect()> viewport);

    void Present(const HouseAd& ad, std::function<void(HouseAdOutcome)> onClosed) override;
    bool IsPresenting() const override { return showing_.has_value(); }
    void ShowBanner(AdFormat format, BannerPosition position) override;
    void HideBanner(AdFormat format) override;

    // Main thread, once a frame: handles a press on the close button and
    // draws the overlay. `realTime` is the world's real-time clock.
    void Frame(double realTime, const engine::PointerState* pointer, engine::DrawList& overlay);

    static constexpr engine::Vec2 kCloseButtonCenter{980.0f, 110.0f};
    static constexpr float kCloseButtonRadius = 55.0f;

private:
    struct Showing {
        HouseAd ad;
        std::optional<double> shownAt;  // set by the first frame that draws it
        std::function<void(HouseAdOutcome)> onClosed;
    };

    engine::Vec2 ToCanvas(engine::Vec2 windowPixels) const;
    void HandlePress(double elapsed, const engine::PointerState* pointer);
    void DrawFullScreen(double elapsed, engine::DrawList& overlay) const;
    void DrawBanners(engine::DrawList& overlay) const;

    std::function<engine::Rect()> viewport_;
    std::optional<Showing> showing_;
    mutable std::mutex bannerLock_;
    std::map<AdFormat, BannerPosition> banners_;
};

}  // namespace KorbaltFoundation::Ads
