/*
 * Opens and closes screens that carry banner and mrec controllers, then checks what the facade
 * reports and what the presenter really shows. The most recently opened screen decides, and
 * closing it hands the decision back to the one below. Remote config defaults choose between plain
 * banner, collapsible banner and mrec, and the local network's settings decide whether a request
 * is filled. Changes reach the presenter on later frames, so each step advances frames before
 * looking.
 */
#include "KorbaltFixture.h"
#include "KorbaltFoundation/ads/BaseShowHideBannerController.h"
#include "KorbaltFoundation/ads/BaseShowHideMrecController.h"

using namespace KorbaltFoundation::Ads;
using KorbaltFoundation::BannerPosition;
using KorbaltFoundation::Ads::Impl::BaseShowHideBannerController;
using KorbaltFoundation::Ads::Impl::BaseShowHideMrecController;

namespace {

// The game's no-ads rule through the subclass hooks.
class NoAdsBanner : public BaseShowHideBannerController {
public:
    // An unset key counts as 0, so banners show by default and only a stored 1 hides them.
    bool ShouldShowBanner() override { return engine::PlayerPrefs::GetInt("NoAds", 0) != 1; }
};
class NoAdsMrec : public BaseShowHideMrecController {
public:
    bool ShouldShowMrec() override { return engine::PlayerPrefs::GetInt("NoAds", 0) != 1; }
};

class BannerStackTest : public KorbaltFixture {
protected:
    void SetUp() override {
        KorbaltFixture::SetUp();
        UseNetwork(Instant());
    }
    // A screen with a banner wish, created inactive so the test decides when it opens.
    engine::GameObject& Screen(const char* name, bool show, BannerPosition position) {
        engine::GameObject& screen = world_->CreateObject(name);
        screen.SetActive(false);
        // The object is still inactive here, so the wish is fully configured before the controller
        // first becomes active.
        screen.AddComponent<NoAdsBanner>().Configure(show, position);
        return screen;
    }
    // Empty when no plain banner is visible. A collapsible banner has its own format and does not
    // count here.
    std::optional<BannerPosition> Banner() const { return presenter_->VisibleBanner(AdFormat::Banner); }
    std::optional<BannerPosition> Mrec() const { return presenter_->VisibleBanner(AdFormat::Mrec); }
    void RemoteDefaults(const KorbaltFoundation::RemoteConfigDefaults& defaults) {
        KorbaltFoundation::AppServicesManager::Instance()->InitializeRemoteConfig(defaults);
    }
};

// No remote defaults are set, so the collapsible flag is not on and plain banners are expected.
// Shop asks for no banner, and being on top it must hide the banners of both screens beneath it.
TEST_F(BannerStackTest, TopmostScreenDecidesAndClosingItRestoresTheOneBelow) {
    engine::GameObject& home = Screen("Home", true, BannerPosition::Bottom);
    engine::GameObject& popup = Screen("Popup", true, BannerPosition::Top);
    engine::GameObject& fullScreen = Screen("Shop", false, BannerPosition::Bottom);
    Facade();

    home.SetActive(true);
    Frames(2);
    EXPECT_EQ(Banner(), BannerPosition::Bottom);
    popup.SetActive(true);
    Frames(2);
    EXPECT_EQ(Banner(), BannerPosition::Top);
    fullScreen.SetActive(true);
    Frames(1);
    EXPECT_EQ(Banner(), std::nullopt);
    // Both upper screens close before the next frame. Home was never reopened, so its Bottom
    // position has to come from the wish it still holds.
    fullScreen.SetActive(false);
    popup.SetActive(false);
    Frames(2);
    EXPECT_EQ(Banner(), BannerPosition::Bottom);

    Facade().ForceHideBanner();
    // The facade answers at once, while the presenter is only checked after the next frame.
    EXPECT_FALSE(Facade().IsBannerShowing());
    Frames(1);
    EXPECT_EQ(Banner(), std::nullopt);
}

TEST_F(BannerStackTest, NoAdsHidesBannersAndMrecs) {
    RemoteDefaults({});
    engine::PlayerPrefs::SetInt("NoAds", 1);
    engine::GameObject& home = world_->CreateObject("Home");
    home.SetActive(false);
    home.AddComponent<NoAdsBanner>().Configure(true, BannerPosition::Bottom);
    home.AddComponent<NoAdsMrec>().Configure(true, BannerPosition::Center);
    home.SetActive(true);
    Frames(3);
    EXPECT_FALSE(Facade().IsBannerShowing());
    EXPECT_FALSE(Facade().IsMrecShowing());
    EXPECT_EQ(Banner(), std::nullopt);
    EXPECT_EQ(Mrec(), std::nullopt);
}

TEST_F(BannerStackTest, MrecShowsWhileRemoteConfigAllowsItElseTheBannerStandsIn) {
    struct Case {
        bool mrecEnabled;
        bool bannerShown;
        bool mrecShown;
    };
    for (Case c : {Case{true, false, true}, Case{false, true, false}}) {
        SCOPED_TRACE(c.mrecEnabled);
        RemoteDefaults({{"mrec_enabled", c.mrecEnabled}, {"collapsible_banner_enabled", false}});
        engine::GameObject& popup = world_->CreateObject("Popup");
        popup.SetActive(false);
        popup.AddComponent<NoAdsMrec>().Configure(true, BannerPosition::Center);
        popup.AddComponent<NoAdsBanner>().Configure(false, BannerPosition::Bottom);
        popup.SetActive(true);
        Frames(2);
        EXPECT_EQ(Facade().IsMrecShowing(), c.mrecShown);
        EXPECT_EQ(Facade().IsBannerShowing(), c.bannerShown);
        // Closing the popup withdraws its wishes, so the second case does not start with the first
        // one's ad still wanted.
        popup.SetActive(false);
        Frames(1);
    }
}

TEST_F(BannerStackTest, CollapsibleBannerIsChosenByRemoteConfigAndAsksToCollapse) {
    RemoteDefaults({});  // adds "collapsible_banner_enabled" = true
    engine::GameObject& home = Screen("Home", true, BannerPosition::Bottom);
    home.SetActive(true);
    Frames(2);
    EXPECT_EQ(presenter_->VisibleBanner(AdFormat::CollapsibleBanner), BannerPosition::Bottom);
    EXPECT_EQ(Banner(), std::nullopt);
    auto extras = network_->LastBannerExtras();
    EXPECT_EQ(extras["collapsible"], "bottom");
    EXPECT_EQ(extras["collapsible_request_id"].size(), 36u);
    // Copied because extras is overwritten by the second request, which must carry a new id.
    const std::string firstId = extras["collapsible_request_id"];

    engine::GameObject& popup = Screen("Popup", true, BannerPosition::TopLeft);
    popup.SetActive(true);
    Frames(2);
    extras = network_->LastBannerExtras();
    // Only the edge is passed on, so TopLeft becomes "top".
    EXPECT_EQ(extras["collapsible"], "top");
    EXPECT_NE(extras["collapsible_request_id"], firstId);
    // Collapsible banners have no total of their own; their revenue is added under the banner key.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("ad_banner_revenue"), 0.001f);
}

TEST_F(BannerStackTest, FailedCollapsibleBannerFallsBackToTheMainAdapter) {
    // Empty input still turns on both the collapsible banner and its fallback, since
    // InitializeRemoteConfig adds those defaults.
    RemoteDefaults({});
    Config noFill = Instant();
    // A fill rate of 0 refuses every request made while this config is set.
    noFill.fillRate = 0;
    network_->SetConfig(noFill);
    engine::GameObject& home = Screen("Home", true, BannerPosition::Bottom);
    home.SetActive(true);  // the collapsible request is refused...
    // Must come after SetActive and before any frame: the collapsible request has then already met
    // the refusing network, and the fallback request meets the filling one.
    network_->SetConfig(Instant());
    Frames(4);  // ...and the main adapter's fills
    EXPECT_EQ(presenter_->VisibleBanner(AdFormat::CollapsibleBanner), std::nullopt);
    EXPECT_EQ(Banner(), BannerPosition::Bottom);
}

}  // namespace
