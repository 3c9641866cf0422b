/*
 * Tests the presenter that draws adverts into a window, feeding it explicit frame times instead of
 * a real clock. Most cases show an advert, step it through Frame, and inspect the draw commands
 * and the outcomes passed to the callback. The final case puts the presenter behind real input and
 * UI systems to check that a press which closes an advert stays away from the game's button.
 */
#include <gtest/gtest.h>

#include "KorbaltFoundation/adnetwork/HouseAdOverlaySystem.h"
#include "KorbaltFoundation/adnetwork/WindowedAdPresenter.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

using namespace KorbaltFoundation::Ads;

namespace {

// A 540 × 960 window: the canvas is drawn at half size.
constexpr engine::Vec2 kCloseInWindow = WindowedAdPresenter::kCloseButtonCenter * 0.5f;

class WindowedAdPresenterTest : public ::testing::Test {
protected:
    std::shared_ptr<WindowedAdPresenter> presenter_ = std::make_shared<WindowedAdPresenter>([] {
        return engine::Rect{0, 0, 540, 960};
    });
    // Gets one entry per finished advert, so its size also shows whether an advert is still open.
    std::vector<HouseAdOutcome> outcomes_;

    void Show(AdFormat format, double closeDelay, double watch) {
        presenter_->Present({format, "LocalHouseAds", closeDelay, watch},
                            [this](HouseAdOutcome o) { outcomes_.push_back(o); });
    }
    // One frame at `time`, pressing at the close button first if asked.
    engine::DrawList Frame(double time, bool pressClose) {
        engine::DrawList overlay;
        // The press carries no time of its own, so it is judged by the frame drawn just before it.
        // The returned overlay therefore still shows an advert that this press closes.
        presenter_->Frame(time, overlay);
        if (pressClose)
            presenter_->TakePress(kCloseInWindow);
        for (const auto& command : overlay.Commands()) EXPECT_EQ(command.space, engine::DrawSpace::Screen);
        return overlay;
    }
    static bool Says(const engine::DrawList& overlay, const std::string& text) {
        for (const auto& command : overlay.Commands()) {
            // Skips commands that are not text; the match is a plain substring search over UTF-8
            // bytes.
            const auto* shape = std::get_if<engine::TextShape>(&command.shape);
            if (shape && shape->utf8.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(WindowedAdPresenterTest, CloseButtonWorksOnlyAfterTheCountdownWhichItShows) {
    Show(AdFormat::Interstitial, 3.0, 0.0);
    // The countdown runs from the first frame drawn, not from Show: starting at 10.0 with a 3 s
    // delay, closing is possible from 13.0.
    engine::DrawList first = Frame(10.0, true);
    EXPECT_TRUE(Says(first, "广告")) << "every advert is marked as one";
    EXPECT_TRUE(Says(first, "3 秒后可关闭"));
    // 1.5 s remain at 11.5, and the countdown rounds up to 2.
    EXPECT_TRUE(Says(Frame(11.5, true), "2"));
    Frame(12.9, true);
    EXPECT_TRUE(outcomes_.empty());
    EXPECT_TRUE(presenter_->IsPresenting());
    EXPECT_GT(Frame(13.0, false).Commands().size(), first.Commands().size() - 2)
        << "the button is drawn once it may be pressed";
    Frame(13.1, true);
    ASSERT_EQ(outcomes_.size(), 1u);
    // With a watch time of zero, an interstitial counts as watched to the end.
    EXPECT_TRUE(outcomes_[0].watchedToEnd);
    EXPECT_FALSE(presenter_->IsPresenting());
    EXPECT_EQ(Frame(14.0, false).Commands().size(), 0u);
}

TEST_F(WindowedAdPresenterTest, EachAdvertShowsTheNextCreativeOfTheGame) {
    const auto& creatives = WindowedAdPresenter::Creatives();
    ASSERT_GE(creatives.size(), 4u);
    // One round more than there are creatives, to check the wrap: with four of them, round 4
    // expects creative 0 again.
    for (std::size_t i = 0; i < creatives.size() + 1; ++i) {
        Show(AdFormat::Interstitial, 0.0, 0.0);
        EXPECT_TRUE(Says(Frame(i * 10.0, false), creatives[i % creatives.size()].title)) << i;
        Frame(i * 10.0 + 1, true);
    }
}

TEST_F(WindowedAdPresenterTest, ARewardedVideoSaysWhetherTheRewardWasEarned) {
    struct Case {
        double closeAt;
        bool earned;
    };
    // The first frame at 1.0 starts the 15 s watch. Closing at 5.0 leaves it at 4 s, so no reward;
    // closing at 16.0 is exactly 15 s and earns it.
    for (Case c : {Case{5.0, false}, Case{16.0, true}}) {
        SCOPED_TRACE(c.closeAt);
        outcomes_.clear();
        Show(AdFormat::Rewarded, 0.0, 15.0);
        Frame(1.0, false);
        Frame(c.closeAt, true);
        ASSERT_EQ(outcomes_.size(), 1u);
        EXPECT_EQ(outcomes_[0].watchedToEnd, c.earned);
        const std::string notice(WindowedAdPresenter::RewardNotice(c.earned));
        // The notice is drawn after the advert has closed, and must be gone once kNoticeSeconds
        // have passed.
        EXPECT_TRUE(Says(Frame(c.closeAt + 0.5, false), notice));
        EXPECT_FALSE(Says(Frame(c.closeAt + WindowedAdPresenter::kNoticeSeconds + 0.1, false), notice));
    }
}

TEST_F(WindowedAdPresenterTest, EscClosesOnlyOnceTheCloseButtonShows) {
    EXPECT_FALSE(presenter_->TakeBack()) << "without an advert the key goes on";
    Show(AdFormat::Interstitial, 3.0, 0.0);
    Frame(0.0, false);
    // The result says whether the key was consumed, not whether the advert closed, so the game
    // does not see the key during the countdown.
    EXPECT_TRUE(presenter_->TakeBack()) << "taken, but too early to close";
    EXPECT_TRUE(presenter_->IsPresenting());
    // Exactly 3.0 s after the first frame is already enough; the limit is inclusive.
    Frame(3.0, false);
    EXPECT_TRUE(presenter_->TakeBack());
    EXPECT_FALSE(presenter_->IsPresenting());
    EXPECT_EQ(outcomes_.size(), 1u);
}

TEST_F(WindowedAdPresenterTest, BannersAreDrawnUntilHidden) {
    presenter_->ShowBanner(AdFormat::Banner, KorbaltFoundation::BannerPosition::Bottom);
    EXPECT_GT(Frame(0.0, false).Commands().size(), 0u);
    presenter_->HideBanner(AdFormat::Banner);
    // With the banner hidden and no advert open, the overlay must be completely empty.
    EXPECT_EQ(Frame(0.1, false).Commands().size(), 0u);
}

// The real pointer path: a button of the UI lies right under the advert's
// close button. Closing the advert must not click it, press or release.
TEST_F(WindowedAdPresenterTest, ClosingAnAdvertNeverClicksTheButtonBeneath) {
    engine::World world;
    auto& input = world.AddSystem<engine::InputSystem>(world);
    auto& ui = world.AddSystem<engine::UiSystem>(world, &input);
    ui.SetViewportSource([] { return engine::Rect{0, 0, 540, 960}; });
    world.AddSystem<HouseAdOverlaySystem>(world, presenter_);
    engine::GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::GameObject& beneath = world.CreateObject("Replay");
    beneath.SetParent(&canvas);
    auto& rect = beneath.AddComponent<engine::RectTransform>();
    // Both anchors sit at the canvas origin, so the anchored position equals the close button's
    // canvas coordinates.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition(WindowedAdPresenter::kCloseButtonCenter);
    rect.SetSizeDelta({200, 200});
    beneath.AddComponent<engine::UiImage>();
    int clicks = 0;
    beneath.AddComponent<engine::Button>().OnClick().Subscribe([&] { ++clicks; }, &clicks);
    // Press and release go in separate ticks, so the release arrives when the advert has already
    // closed, the moment it could leak through to the button.
    auto tap = [&] {
        input.PushPointerDown(kCloseInWindow);
        world.Tick(1.0f / 60);
        input.PushPointerUp(kCloseInWindow);
        world.Tick(1.0f / 60);
    };
    // A control tap: without it, a misplaced button would make the later "not clicked" check pass
    // for the wrong reason.
    tap();
    ASSERT_EQ(clicks, 1) << "the button works without an advert";

    Show(AdFormat::Interstitial, 0.0, 0.0);
    // Draws the advert once before the tap, since its close delay, though zero, counts from the
    // first frame.
    world.Tick(1.0f / 60);
    tap();
    EXPECT_EQ(outcomes_.size(), 1u) << "the press closed the advert";
    EXPECT_EQ(clicks, 1) << "and neither it nor its release reached the button";
    tap();
    EXPECT_EQ(clicks, 2) << "the next press is the game's again";
}

}  // namespace
