#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KorbaltFoundation/adnetwork/IHouseAdPresenter.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Vec2.h"

namespace engine {
class DrawList;
class VectorSprite;
}  // namespace engine

namespace KorbaltFoundation::Ads {

// Presents house adverts in the game window as a full-screen overlay drawn
// with screen-space commands (reference pixels of the 1080 × 1920 canvas).
// Our house network advertises the game itself: each advert is one of the
// creatives below in turn, drawn with the game's own art, marked "广告",
// with a countdown to its close button (or, for a rewarded video, to the
// reward) and the close button once the countdown is over. When a rewarded
// video closes, a short notice says whether the reward was earned. Banners
// and MRECs are drawn as panels at their positions. Driven once a frame by
// HouseAdOverlaySystem, which also hands it every press and Esc.
class WindowedAdPresenter : public IHouseAdPresenter {
public:
    struct Creative {
        std::string title;
        std::string line;
        std::vector<std::string> sprites;  // names in the game's atlas, drawn side by side
        unsigned accent = 0x3FA7F2;        // 0xRRGGBB
    };
    // Looks a sprite up by name; null when there is none.
    using SpriteLookup = std::function<const engine::VectorSprite*(std::string_view)>;

    // `viewport` gives the window's viewport in pixels (the canvas is
    // letterboxed inside it), to map the pointer onto the canvas.
    explicit WindowedAdPresenter(std::function<engine::Rect()> viewport, SpriteLookup sprites = {});

    void Present(const HouseAd& ad, std::function<void(HouseAdOutcome)> onClosed) override;
    bool IsPresenting() const override { return showing_.has_value(); }
    void ShowBanner(AdFormat format, BannerPosition position) override;
    void HideBanner(AdFormat format) override;

    // Main thread, once a frame: draws the overlay. `realTime` is the
    // world's real-time clock; the countdowns run on it.
    void Frame(double realTime, engine::DrawList& overlay);
    // A press in window pixels. True when a full-screen advert is up: the
    // press is the advert's (on the close button, once shown, it closes it).
    bool TakePress(engine::Vec2 windowPixels);
    // Esc / the back button. True when a full-screen advert is up: it closes
    // once its close button is shown, and the key goes no further either way.
    bool TakeBack();

    // Where a banner or MREC is drawn, in canvas pixels (y down).
    static engine::Rect BannerRect(AdFormat format, BannerPosition position);

    static const std::vector<Creative>& Creatives();
    // Every text the overlay can draw, for the font.
    static std::string Captions();
    // The notice after a rewarded video, by whether the reward was earned.
    static std::string_view RewardNotice(bool earned);

    static constexpr engine::Vec2 kCloseButtonCenter{980.0f, 110.0f};
    static constexpr float kCloseButtonRadius = 55.0f;
    static constexpr double kNoticeSeconds = 1.8;

private:
    struct Showing {
        HouseAd ad;
        std::size_t creative = 0;
        std::optional<double> shownAt;  // set by the first frame that draws it
        std::function<void(HouseAdOutcome)> onClosed;
    };
    struct Notice {
        std::string text;
        double until = 0.0;
    };

    engine::Vec2 ToCanvas(engine::Vec2 windowPixels) const;
    double Elapsed() const;
    bool CloseShown() const;
    void Close();
    void DrawFullScreen(double elapsed, engine::DrawList& overlay) const;
    void DrawArt(const Creative& creative, engine::DrawList& overlay) const;
    void DrawCountdown(double elapsed, unsigned accent, engine::DrawList& overlay) const;
    void DrawNotice(engine::DrawList& overlay) const;
    void DrawBanners(engine::DrawList& overlay) const;

    std::function<engine::Rect()> viewport_;
    SpriteLookup sprites_;
    std::optional<Showing> showing_;
    std::optional<Notice> notice_;
    std::size_t nextCreative_ = 0;
    double now_ = 0.0;
    mutable std::mutex bannerLock_;
    std::map<AdFormat, BannerPosition> banners_;
};

}  // namespace KorbaltFoundation::Ads
