/*
 * Draws house adverts and banners into an overlay draw list and decides when a press or the back
 * action closes a full-screen advert. Present stores the advert, the first Frame after it starts
 * its clock, and later frames advance now_, from which the countdown, the close button and the
 * watched result are all derived. Closing hands the outcome to the stored callback and, for
 * rewarded adverts, leaves a short notice for later frames. Layout is in a fixed 1080 by 1920
 * canvas with y growing downwards, and presses are converted into it. Only the banner map has a
 * lock.
 */
#include "KorbaltFoundation/adnetwork/WindowedAdPresenter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/VectorSprite.h"

namespace KorbaltFoundation::Ads {
namespace {

constexpr engine::Vec2 kCanvas{1080.0f, 1920.0f};
constexpr int kOverlayLayer = 1'000'000;  // above every game and UI layer
constexpr engine::Vec2 kPanelCenter{540.0f, 900.0f};
constexpr engine::Vec2 kPanelSize{860.0f, 1100.0f};
constexpr engine::Rect kArtBox{190.0f, 470.0f, 700.0f, 560.0f};

// Gives the centre that puts a banner of this size flush with the chosen edges. A 960 by 150
// banner at the bottom right is centred at x 1080 - 480 = 600 and y 1920 - 75 = 1845.
engine::Vec2 BannerCenter(BannerPosition position, engine::Vec2 size) {
    const float left = size.x * 0.5f;
    const float right = kCanvas.x - size.x * 0.5f;
    const float top = size.y * 0.5f;
    const float bottom = kCanvas.y - size.y * 0.5f;
    const engine::Vec2 middle = kCanvas * 0.5f;
    switch (position) {
        case BannerPosition::Top:
            return {middle.x, top};
        case BannerPosition::Bottom:
            return {middle.x, bottom};
        case BannerPosition::Center:
            return middle;
        case BannerPosition::TopLeft:
            return {left, top};
        case BannerPosition::TopRight:
            return {right, top};
        case BannerPosition::BottomLeft:
            return {left, bottom};
        case BannerPosition::BottomRight:
            return {right, bottom};
        case BannerPosition::CenterLeft:
            return {left, middle.y};
        case BannerPosition::CenterRight:
            return {right, middle.y};
    }
    return {middle.x, bottom};
}

void Rectangle(engine::DrawList& list, engine::Vec2 center, engine::Vec2 size, engine::Color color, int order,
               float radius = 0.0f) {
    list.Add(engine::RoundedRectShape{center, size, radius, color}, kOverlayLayer, order,
             engine::DrawSpace::Screen);
}

void Caption(engine::DrawList& list, std::string text, engine::Vec2 center, float size, engine::Color color,
             int order, float outline = 0.0f) {
    engine::TextShape shape{.utf8 = std::move(text),
                            .size = size,
                            .color = color,
                            .align = engine::TextAlign::Center,
                            .verticalAlign = engine::TextVerticalAlign::Middle,
                            .outlineWidth = outline,
                            .outlineColor = engine::Color::Hex(0x1B2436)};
    engine::DrawCommand& command =
        list.Add(std::move(shape), kOverlayLayer, order, engine::DrawSpace::Screen);
    // The text is laid out around its own origin and moved by the transform, whereas the
    // rectangles carry their centre in the shape itself.
    command.transform.position = center;
}

// Fitted into `box`, keeping its proportions, as the UI draws sprites.
void Picture(engine::DrawList& list, const engine::VectorSprite& sprite, engine::Rect box, int order) {
    const engine::Rect& b = sprite.Bounds();
    // Empty bounds would mean dividing by zero below, so such a sprite is skipped.
    if (b.w <= 0.0f || b.h <= 0.0f)
        return;
    // The smaller ratio lets the whole sprite fit. Bounds of 100 by 200 in a box of 290 by 440
    // give min(2.9, 2.2) = 2.2, so it is drawn 220 by 440 and centred across the box.
    const float scale = std::min(box.w / b.w, box.h / b.h);
    const engine::Rect rect{box.Center().x - b.w * scale * 0.5f, box.Center().y - b.h * scale * 0.5f,
                            b.w * scale, b.h * scale};
    const engine::Vec2 middle{b.x * rect.w / b.w + rect.w * 0.5f, b.y * rect.h / b.h + rect.h * 0.5f};
    engine::DrawCommand& command = list.Add(engine::SpriteShape{&sprite, {rect.w, rect.h}}, kOverlayLayer,
                                            order, engine::DrawSpace::Screen);
    // middle is the centre of the scaled bounds measured from the sprite's own origin. It is
    // subtracted in x but added in y because flipY turns the sprite's y axis over; with both, the
    // centre of the bounds lands on the centre of the box.
    command.transform.position = {rect.Center().x - middle.x, rect.Center().y + middle.y};
    command.transform.flipY = true;
}

// Rounds up, so a countdown shows 1 until the time has really run out: 4.2 gives "5" and 0.3 gives
// "1". Negative values give "0".
std::string WholeSeconds(double seconds) {
    return std::to_string(static_cast<int>(std::ceil(std::max(0.0, seconds))));
}

}  // namespace

const std::vector<WindowedAdPresenter::Creative>& WindowedAdPresenter::Creatives() {
    static const std::vector<Creative> creatives = {
        {"迷宫模式", "限时迷宫,和时间赛跑!", {"IconMaze", "IconClock"}, 0x7A48D0},
        {"商店", "金币换新马桶,装扮你的厕所", {"Toilet_Men_5", "Toilet_Girl_3"}, 0xD85A9A},
        {"新皮肤", "集满进度条,免费解锁新皮肤", {"StartupMan", "StartupGirl"}, 0x2F9E47},
        {"每日奖励", "每天登录领金币和礼物", {"Gift", "Coin"}, 0xD5731A},
    };
    return creatives;
}

// Collects the characters the captions here are made of. Creatives and reward notices are picked
// up by themselves, but the fixed words and digits of the other captions are in the literal, which
// must be extended when such a caption gains a new character.
std::string WindowedAdPresenter::Captions() {
    std::string texts = "广告Looline · 秒后获得奖励可关闭0123456789";
    texts += RewardNotice(true);
    texts += RewardNotice(false);
    for (const Creative& creative : Creatives()) texts += creative.title + creative.line;
    return texts;
}

std::string_view WindowedAdPresenter::RewardNotice(bool earned) {
    return earned ? "已获得奖励!" : "视频未看完,没有奖励";
}

WindowedAdPresenter::WindowedAdPresenter(std::function<engine::Rect()> viewport, SpriteLookup sprites)
    : viewport_(std::move(viewport)), sprites_(std::move(sprites)) {}

void WindowedAdPresenter::Present(const HouseAd& ad, std::function<void(HouseAdOutcome)> onClosed) {
    // Any advert still stored is replaced and its callback dropped, so callers must check
    // IsPresenting first, as LocalAdNetwork::Present does. The start time stays empty until a
    // frame has seen the advert, so time before that does not count as watched.
    showing_ = Showing{ad, nextCreative_, std::nullopt, std::move(onClosed)};
    // Each advert takes the next creative, and with four of them the indices run 0, 1, 2, 3 and
    // then 0 again.
    nextCreative_ = (nextCreative_ + 1) % Creatives().size();
    notice_.reset();
}

void WindowedAdPresenter::ShowBanner(AdFormat format, BannerPosition position) {
    std::lock_guard guard(bannerLock_);
    banners_[format] = position;
}

void WindowedAdPresenter::HideBanner(AdFormat format) {
    std::lock_guard guard(bannerLock_);
    banners_.erase(format);
}

// Undoes the letterboxing: the bars' offset is removed, then the rest is scaled to canvas units.
// In a 1920 by 1080 viewport at the origin, a centred canvas is 607.5 wide and starts at 656.25,
// so a press at (960, 540) becomes (540, 960), the canvas centre.
engine::Vec2 WindowedAdPresenter::ToCanvas(engine::Vec2 windowPixels) const {
    const engine::Rect viewport = viewport_ ? viewport_() : engine::Rect{0, 0, kCanvas.x, kCanvas.y};
    engine::Rect canvas = engine::Rect::Letterbox(viewport.w, viewport.h, kCanvas.x / kCanvas.y);
    // A viewport without area, such as that of a minimised window, has no usable scale, so the
    // point is passed through unchanged.
    if (canvas.w <= 0.0f) {
        return windowPixels;
    }
    const float scale = kCanvas.x / canvas.w;
    return {(windowPixels.x - viewport.x - canvas.x) * scale,
            (windowPixels.y - viewport.y - canvas.y) * scale};
}

// Measured up to the latest frame and not to the moment of the call, so a press is judged by the
// same time the player last saw drawn.
double WindowedAdPresenter::Elapsed() const {
    return showing_ && showing_->shownAt ? now_ - *showing_->shownAt : 0.0;
}

// Requires a start time even when the delay is zero, so an advert cannot be closed before its
// first frame.
bool WindowedAdPresenter::CloseShown() const {
    return showing_ && showing_->shownAt && Elapsed() >= showing_->ad.closeButtonDelaySeconds;
}

void WindowedAdPresenter::Frame(double realTime, engine::DrawList& overlay) {
    // Must come first: the elapsed time and the end of a notice set by Close are both computed
    // from now_.
    now_ = realTime;
    DrawBanners(overlay);
    if (notice_ && realTime >= notice_->until) {
        notice_.reset();
    }
    // A notice waits behind a full-screen advert without being drawn, though its time keeps
    // running.
    if (!showing_) {
        DrawNotice(overlay);
        return;
    }
    if (!showing_->shownAt) {
        showing_->shownAt = realTime;
    }
    DrawFullScreen(Elapsed(), overlay);
}

bool WindowedAdPresenter::TakePress(engine::Vec2 windowPixels) {
    if (!showing_) {
        return false;
    }
    // The radius is tested in canvas units, so the button's touch area scales with the picture.
    // The press is taken either way, including the one that closes the advert, which is how the
    // overlay system knows to keep the release as well.
    if (CloseShown() && (ToCanvas(windowPixels) - kCloseButtonCenter).Length() <= kCloseButtonRadius) {
        Close();
    }
    return true;
}

bool WindowedAdPresenter::TakeBack() {
    if (!showing_) {
        return false;
    }
    if (CloseShown()) {
        Close();
    }
    return true;
}

void WindowedAdPresenter::Close() {
    // Read before showing_ is cleared, since Elapsed gives 0 without an advert. A rewarded advert
    // with a watch time of 15 closed after 9 seconds counts as unwatched; a watch time of 0 always
    // counts as watched.
    const bool watched = Elapsed() >= showing_->ad.watchSeconds;
    if (showing_->ad.format == AdFormat::Rewarded) {
        notice_ = Notice{std::string(RewardNotice(watched)), now_ + kNoticeSeconds};
    }
    // The callback is moved out and the advert cleared before the call, so the callback may
    // present another advert without it being wiped afterwards. The notice is set earlier for the
    // same reason: a new Present clears it.
    std::function<void(HouseAdOutcome)> onClosed = std::move(showing_->onClosed);
    showing_.reset();
    if (onClosed) {
        onClosed({watched});
    }
}

void WindowedAdPresenter::DrawFullScreen(double elapsed, engine::DrawList& overlay) const {
    const HouseAd& ad = showing_->ad;
    const Creative& creative = Creatives()[showing_->creative % Creatives().size()];
    const engine::Color accent = engine::Color::Hex(creative.accent);
    Rectangle(overlay, kCanvas * 0.5f, kCanvas, engine::Color::Black().WithAlpha(0.85f), 0);
    Rectangle(overlay, kPanelCenter, kPanelSize + engine::Vec2{24.0f, 24.0f}, engine::Color::White(), 1,
              60.0f);
    Rectangle(overlay, kPanelCenter, kPanelSize, accent, 2, 48.0f);
    Rectangle(overlay, kArtBox.Center(), {kArtBox.w, kArtBox.h}, engine::Color::Hex(0xBFE3FF), 3, 40.0f);
    DrawArt(creative, overlay);

    // The mark every advert carries, top left of the panel.
    Rectangle(overlay, {200.0f, 400.0f}, {150.0f, 70.0f}, engine::Color::Hex(0x1B2436).WithAlpha(0.8f), 6,
              20.0f);
    Caption(overlay, "广告", {200.0f, 400.0f}, 48.0f, engine::Color::White(), 7);

    Caption(overlay, "Looline · " + creative.title, {540.0f, 1150.0f}, 92.0f, engine::Color::White(), 7,
            6.0f);
    Caption(overlay, creative.line, {540.0f, 1270.0f}, 54.0f, engine::Color::White(), 7, 4.0f);
    DrawCountdown(elapsed, creative.accent, overlay);

    // The same condition as CloseShown, so the button is drawn exactly when a press on it works.
    // Until then DrawCountdown fills the same spot with the remaining seconds.
    if (elapsed >= ad.closeButtonDelaySeconds) {
        overlay.Add(
            engine::EllipseShape{
                kCloseButtonCenter, {kCloseButtonRadius, kCloseButtonRadius}, engine::Color::White()},
            kOverlayLayer, 8, engine::DrawSpace::Screen);
        const float arm = kCloseButtonRadius * 0.45f;
        const engine::Vec2 c = kCloseButtonCenter;
        // One stroke per sign: +1 runs from upper left to lower right, -1 from lower left to upper
        // right. Each end lies about 0.64 of the radius from the centre, which keeps the cross
        // inside the circle.
        for (float sign : {1.0f, -1.0f}) {
            engine::PolylineShape cross;
            cross.points = {{c.x - arm, c.y - sign * arm}, {c.x + arm, c.y + sign * arm}};
            cross.width = 10.0f;
            cross.gradient = engine::Gradient::Solid(engine::Color::Black());
            overlay.Add(std::move(cross), kOverlayLayer, 9, engine::DrawSpace::Screen);
        }
    }
}

void WindowedAdPresenter::DrawArt(const Creative& creative, engine::DrawList& overlay) const {
    if (!sprites_ || creative.sprites.empty()) {
        return;
    }
    // The art box is split into equal columns, with margins of 30 at the sides and 60 above and
    // below. Two sprites get 350 each, leaving 290 by 440 for the picture. A sprite that is not
    // found leaves its column empty.
    const float slot = kArtBox.w / static_cast<float>(creative.sprites.size());
    for (std::size_t i = 0; i < creative.sprites.size(); ++i) {
        if (const engine::VectorSprite* sprite = sprites_(creative.sprites[i])) {
            const engine::Rect box{kArtBox.x + slot * static_cast<float>(i) + 30.0f, kArtBox.y + 60.0f,
                                   slot - 60.0f, kArtBox.h - 120.0f};
            Picture(overlay, *sprite, box, 4);
        }
    }
}

// The close button's countdown in its place until it appears; a rewarded
// video also says how long until the reward is earned.
void WindowedAdPresenter::DrawCountdown(double elapsed, unsigned accent, engine::DrawList& overlay) const {
    const HouseAd& ad = showing_->ad;
    const bool rewarded = ad.format == AdFormat::Rewarded;
    const double span = rewarded ? ad.watchSeconds : ad.closeButtonDelaySeconds;
    // A span of zero would divide by zero and has nothing to wait for, so the bar is shown full.
    const float progress = span > 0.0 ? static_cast<float>(std::clamp(elapsed / span, 0.0, 1.0)) : 1.0f;
    Rectangle(overlay, {540.0f, 1560.0f}, {860.0f, 36.0f}, engine::Color::White().WithAlpha(0.25f), 5, 18.0f);
    // The centre moves with the width so that the left edge stays at 110. At half progress the bar
    // is 430 wide and centred at 325, reaching from 110 to 540.
    Rectangle(overlay, {110.0f + 430.0f * progress, 1560.0f}, {860.0f * progress, 36.0f},
              engine::Color::Hex(accent), 6, 18.0f);
    if (elapsed < ad.closeButtonDelaySeconds) {
        overlay.Add(engine::EllipseShape{kCloseButtonCenter,
                                         {kCloseButtonRadius, kCloseButtonRadius},
                                         engine::Color::White().WithAlpha(0.3f)},
                    kOverlayLayer, 8, engine::DrawSpace::Screen);
        Caption(overlay, WholeSeconds(ad.closeButtonDelaySeconds - elapsed), kCloseButtonCenter, 56.0f,
                engine::Color::White(), 9);
    }
    if (rewarded) {
        const std::string text = elapsed < ad.watchSeconds
                                     ? WholeSeconds(ad.watchSeconds - elapsed) + " 秒后获得奖励"
                                     : std::string(RewardNotice(true));
        Caption(overlay, text, {540.0f, 1640.0f}, 56.0f, engine::Color::White(), 7, 4.0f);
    } else if (elapsed < ad.closeButtonDelaySeconds) {
        Caption(overlay, WholeSeconds(ad.closeButtonDelaySeconds - elapsed) + " 秒后可关闭",
                {540.0f, 1640.0f}, 56.0f, engine::Color::White(), 7, 4.0f);
    }
}

void WindowedAdPresenter::DrawNotice(engine::DrawList& overlay) const {
    if (!notice_) {
        return;
    }
    Rectangle(overlay, {540.0f, 1500.0f}, {760.0f, 130.0f}, engine::Color::Hex(0x1B2436).WithAlpha(0.9f), 0,
              65.0f);
    Caption(overlay, notice_->text, {540.0f, 1500.0f}, 60.0f, engine::Color::White(), 1);
}

// Sizes depend on the format: an MREC is 810 by 675, anything else 960 by 150. An MREC at the
// bottom right is centred at (675, 1582.5), so its rectangle starts at (270, 1245).
engine::Rect WindowedAdPresenter::BannerRect(AdFormat format, BannerPosition position) {
    const engine::Vec2 size =
        format == AdFormat::Mrec ? engine::Vec2{810.0f, 675.0f} : engine::Vec2{960.0f, 150.0f};
    const engine::Vec2 center = BannerCenter(position, size);
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

void WindowedAdPresenter::DrawBanners(engine::DrawList& overlay) const {
    // Banners may be shown or hidden from other threads while this loop runs, so the map is locked
    // for the whole walk.
    std::lock_guard guard(bannerLock_);
    for (const auto& [format, position] : banners_) {
        const engine::Rect rect = BannerRect(format, position);
        const engine::Vec2 size{rect.w, rect.h};
        const engine::Vec2 center = rect.Center();
        // The negative orders keep both plates beneath the full-screen dimming and the notice,
        // which start at order 0 on the same layer.
        Rectangle(overlay, center, size, engine::Color::Hex(0x2D2D3A), -2, 12.0f);
        Rectangle(overlay, center, size * 0.92f, engine::Color::Hex(0x5E6AD2), -1, 10.0f);
        Caption(overlay, "广告", center, 44.0f, engine::Color::White().WithAlpha(0.8f), 0);
    }
}

}  // namespace KorbaltFoundation::Ads
