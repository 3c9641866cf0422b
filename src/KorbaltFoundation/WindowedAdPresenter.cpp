/*
 * Draws house adverts and banners into the overlay draw list and closes the full-screen advert
 * when its close button is pressed. Present stores the advert and its callback; from then on Frame
 * measures the elapsed time, lets HandlePress close the advert, and draws it if it is still open.
 * Banners live in a separate map under a mutex, so they can be changed from another thread, while
 * the full-screen state has no lock and belongs to the thread that calls Frame. Drawing uses
 * canvas coordinates with y growing downwards, and ToCanvas brings the pointer into them.
 */
#include "KorbaltFoundation/WindowedAdPresenter.h"

#include <algorithm>

#include "engine/input/PointerState.h"
#include "engine/render/DrawList.h"

namespace KorbaltFoundation::Ads {
namespace {

constexpr engine::Vec2 kCanvas{1080.0f, 1920.0f};
constexpr int kOverlayLayer = 1'000'000;  // above every game and UI layer

// Returns the centre that puts a panel of this size flush with the canvas edges its position
// names. A 960 by 150 panel at Bottom is centred at (540, 1845), so its lower edge lies on 1920.
engine::Vec2 BannerCenter(BannerPosition position, engine::Vec2 size) {
    const float left = size.x * 0.5f;
    const float right = kCanvas.x - size.x * 0.5f;
    const float top = size.y * 0.5f;
    const float bottom = kCanvas.y - size.y * 0.5f;
    const engine::Vec2 middle = kCanvas * 0.5f;
    switch (position) {
        case BannerPosition::Top: return {middle.x, top};
        case BannerPosition::Bottom: return {middle.x, bottom};
        case BannerPosition::Center: return middle;
        case BannerPosition::TopLeft: return {left, top};
        case BannerPosition::TopRight: return {right, top};
        case BannerPosition::BottomLeft: return {left, bottom};
        case BannerPosition::BottomRight: return {right, bottom};
        case BannerPosition::CenterLeft: return {left, middle.y};
        case BannerPosition::CenterRight: return {right, middle.y};
    }
    // Reached only by a value outside the named enumerators, which is treated as Bottom.
    return {middle.x, bottom};
}

void Rectangle(engine::DrawList& list, engine::Vec2 center, engine::Vec2 size, engine::Color color, int order,
               float radius = 0.0f) {
    list.Add(engine::RoundedRectShape{center, size, radius, color}, kOverlayLayer, order, engine::DrawSpace::Screen);
}

}  // namespace

WindowedAdPresenter::WindowedAdPresenter(std::function<engine::Rect()> viewport) : viewport_(std::move(viewport)) {}

void WindowedAdPresenter::Present(const HouseAd& ad, std::function<void(HouseAdOutcome)> onClosed) {
    // The start time stays empty because no clock is at hand here; the first Frame fills it in, so
    // the delays count from that frame and not from this call.
    showing_ = Showing{ad, std::nullopt, std::move(onClosed)};
}

void WindowedAdPresenter::ShowBanner(AdFormat format, BannerPosition position) {
    std::lock_guard guard(bannerLock_);
    banners_[format] = position;
}

void WindowedAdPresenter::HideBanner(AdFormat format) {
    std::lock_guard guard(bannerLock_);
    banners_.erase(format);
}

engine::Vec2 WindowedAdPresenter::ToCanvas(engine::Vec2 windowPixels) const {
    const engine::Rect viewport = viewport_ ? viewport_() : engine::Rect{0, 0, kCanvas.x, kCanvas.y};
    engine::Rect canvas = engine::Rect::Letterbox(viewport.w, viewport.h, kCanvas.x / kCanvas.y);
    // A viewport without area gives a canvas without width, and the scale below would divide by
    // zero.
    if (canvas.w <= 0.0f) {
        return windowPixels;
    }
    // Both axes share one scale because the letterbox keeps the canvas's proportions. With a
    // canvas 540 pixels wide the scale is 2, so a press 100 pixels right of the canvas's left edge
    // lands at x = 200.
    const float scale = kCanvas.x / canvas.w;
    return {(windowPixels.x - viewport.x - canvas.x) * scale, (windowPixels.y - viewport.y - canvas.y) * scale};
}

void WindowedAdPresenter::Frame(double realTime, const engine::PointerState* pointer, engine::DrawList& overlay) {
    // Banners come before the early return, so they are drawn whether or not a full-screen advert
    // is open.
    DrawBanners(overlay);
    if (!showing_) {
        return;
    }
    if (!showing_->shownAt) {
        showing_->shownAt = realTime;
    }
    const double elapsed = realTime - *showing_->shownAt;
    HandlePress(elapsed, pointer);
    // HandlePress may have cleared showing_, and DrawFullScreen dereferences it.
    if (showing_) {
        DrawFullScreen(elapsed, overlay);
    }
}

void WindowedAdPresenter::HandlePress(double elapsed, const engine::PointerState* pointer) {
    if (!pointer || !pointer->pressedThisFrame || elapsed < showing_->ad.closeButtonDelaySeconds) {
        return;
    }
    if ((ToCanvas(pointer->screenPosition) - kCloseButtonCenter).Length() > kCloseButtonRadius) {
        return;
    }
    // Closing and watching to the end are separate: with a close delay of 5 seconds and a watch
    // time of 30, a press at 10 closes the advert and reports false.
    const bool watched = elapsed >= showing_->ad.watchSeconds;
    // The callback is moved out and the state cleared before the call, so inside it IsPresenting
    // is already false, and an advert it presents is not wiped by the reset.
    std::function<void(HouseAdOutcome)> onClosed = std::move(showing_->onClosed);
    showing_.reset();
    if (onClosed) {
        onClosed({watched});
    }
}

void WindowedAdPresenter::DrawFullScreen(double elapsed, engine::DrawList& overlay) const {
    const HouseAd& ad = showing_->ad;
    Rectangle(overlay, kCanvas * 0.5f, kCanvas, engine::Color::Black().WithAlpha(0.85f), 0);
    const engine::Color accent = ad.format == AdFormat::Rewarded ? engine::Color::Hex(0xF2B632)
                                                                 : engine::Color::Hex(0x3FA7F2);
    Rectangle(overlay, {540.0f, 900.0f}, {860.0f, 1100.0f}, accent, 1, 48.0f);
    // A radius of half the side turns this square into a disc.
    Rectangle(overlay, {540.0f, 900.0f}, {700.0f, 700.0f}, engine::Color::White().WithAlpha(0.9f), 2, 350.0f);

    // A rewarded advert's bar follows the watch time, so it may still be filling when the close
    // button appears. A span of zero shows a full bar and avoids the division.
    const double span = ad.format == AdFormat::Rewarded ? ad.watchSeconds : ad.closeButtonDelaySeconds;
    const float progress = span > 0.0 ? static_cast<float>(std::clamp(elapsed / span, 0.0, 1.0)) : 1.0f;
    Rectangle(overlay, {540.0f, 1560.0f}, {860.0f, 36.0f}, engine::Color::White().WithAlpha(0.25f), 3, 18.0f);
    // The centre moves with the width so that the left edge stays at 110: at half progress the
    // centre is 325 and the width 430, which covers 110 to 540.
    Rectangle(overlay, {110.0f + 430.0f * progress, 1560.0f}, {860.0f * progress, 36.0f}, accent, 4, 18.0f);

    // This is the same limit HandlePress tests, so the button is visible exactly when a press on
    // it can count.
    if (elapsed >= ad.closeButtonDelaySeconds) {
        overlay.Add(engine::EllipseShape{kCloseButtonCenter, {kCloseButtonRadius, kCloseButtonRadius},
                                         engine::Color::White()},
                    kOverlayLayer, 5, engine::DrawSpace::Screen);
        const float arm = kCloseButtonRadius * 0.45f;
        const engine::Vec2 c = kCloseButtonCenter;
        // Sign +1 gives the stroke from upper left to lower right, and -1 the one from lower left
        // to upper right.
        for (float sign : {1.0f, -1.0f}) {
            engine::PolylineShape cross;
            cross.points = {{c.x - arm, c.y - sign * arm}, {c.x + arm, c.y + sign * arm}};
            cross.width = 10.0f;
            cross.gradient = engine::Gradient::Solid(engine::Color::Black());
            overlay.Add(std::move(cross), kOverlayLayer, 6, engine::DrawSpace::Screen);
        }
    }
}

void WindowedAdPresenter::DrawBanners(engine::DrawList& overlay) const {
    std::lock_guard guard(bannerLock_);
    for (const auto& [format, position] : banners_) {
        const engine::Vec2 size = format == AdFormat::Mrec ? engine::Vec2{810.0f, 675.0f} : engine::Vec2{960.0f, 150.0f};
        const engine::Vec2 center = BannerCenter(position, size);
        // Negative orders keep both panels beneath the full-screen backdrop, which has order 0 in
        // the same layer. The inner panel at 92 percent leaves the outer one visible as a border.
        Rectangle(overlay, center, size, engine::Color::Hex(0x2D2D3A), -2, 12.0f);
        Rectangle(overlay, center, size * 0.92f, engine::Color::Hex(0x5E6AD2), -1, 10.0f);
    }
}

}  // namespace KorbaltFoundation::Ads
