#include <gtest/gtest.h>

#include "KorbaltFoundation/WindowedAdPresenter.h"
#include "engine/input/PointerState.h"
#include "engine/render/DrawList.h"

using namespace KorbaltFoundation::Ads;

namespace {

// A 540 × 960 window: the canvas is drawn at half size.
class WindowedAdPresenterTest : public ::testing::Test {
protected:
    WindowedAdPresenter presenter_{[] { return engine::Rect{0, 0, 540, 960}; }};
    std::vector<HouseAdOutcome> outcomes_;

    void Show(AdFormat format, double closeDelay, double watch) {
        presenter_.Present({format, "LocalHouseAds", closeDelay, watch},
                           [this](HouseAdOutcome o) { outcomes_.push_back(o); });
    }
    // One frame at `time`, pressing at the close button (in window pixels) if asked.
    std::size_t Frame(double time, bool pressClose) {
        engine::PointerState pointer;
        pointer.pressedThisFrame = pressClose;
        pointer.screenPosition = WindowedAdPresenter::kCloseButtonCenter * 0.5f;
        engine::DrawList overlay;
        presenter_.Frame(time, &pointer, overlay);
        for (const auto& command : overlay.Commands()) EXPECT_EQ(command.space, engine::DrawSpace::Screen);
        return overlay.Commands().size();
    }
};

TEST_F(WindowedAdPresenterTest, CloseButtonWorksOnlyAfterTheCountdown) {
    Show(AdFormat::Interstitial, 3.0, 0.0);
    const std::size_t withoutButton = Frame(10.0, true);
    Frame(12.9, true);
    EXPECT_TRUE(outcomes_.empty());
    EXPECT_TRUE(presenter_.IsPresenting());
    EXPECT_GT(Frame(13.0, false), withoutButton) << "the button is drawn once it may be pressed";
    Frame(13.1, true);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_TRUE(outcomes_[0].watchedToEnd);
    EXPECT_FALSE(presenter_.IsPresenting());
    EXPECT_EQ(Frame(14.0, false), 0u);
}

TEST_F(WindowedAdPresenterTest, RewardedClosedBeforeTheEndEarnsNothing) {
    Show(AdFormat::Rewarded, 0.0, 15.0);
    Frame(1.0, false);
    Frame(5.0, true);
    ASSERT_EQ(outcomes_.size(), 1u);
    EXPECT_FALSE(outcomes_[0].watchedToEnd);
}

TEST_F(WindowedAdPresenterTest, PressAwayFromTheButtonDoesNotClose) {
    Show(AdFormat::Rewarded, 0.0, 1.0);
    engine::PointerState pointer;
    pointer.pressedThisFrame = true;
    pointer.screenPosition = {270, 480};
    engine::DrawList overlay;
    presenter_.Frame(5.0, &pointer, overlay);
    EXPECT_TRUE(presenter_.IsPresenting());
}

TEST_F(WindowedAdPresenterTest, BannersAreDrawnUntilHidden) {
    presenter_.ShowBanner(AdFormat::Banner, KorbaltFoundation::BannerPosition::Bottom);
    EXPECT_GT(Frame(0.0, false), 0u);
    presenter_.HideBanner(AdFormat::Banner);
    EXPECT_EQ(Frame(0.1, false), 0u);
}

}  // namespace
