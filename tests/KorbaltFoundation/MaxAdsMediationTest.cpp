/*
 * Drives MaxAdsMediation against a fake SDK and checks both directions: the banner and MREC calls
 * the adapter makes, and what it does with the callbacks it receives. Banner tests compare the
 * fake's list of calls, while revenue tests follow one paid impression into the stored totals,
 * attribution and analytics. Revenue is reported from a second thread and needs a frame before it
 * can be checked; the load and close callbacks take effect at once.
 */
#include <gmock/gmock.h>

#include "KorbaltFixture.h"
#include "KorbaltFoundation/mediation/MaxAdsMediation.h"
#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"

using namespace KorbaltFoundation::Ads;
using KorbaltFoundation::BannerPosition;
using ::testing::ElementsAre;

namespace {

// Writes down the banner and MREC calls the adapter makes.
class RecordingSdk : public IMediationSdk {
public:
    // Keeps the adapter's handlers so that a test can fire them as the SDK would.
    void SetCallbacks(MediationSdkCallbacks c) override { callbacks = std::move(c); }
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override {}
    void LoadInterstitial(const std::string&) override {}
    bool IsInterstitialReady(const std::string&) const override { return true; }
    void ShowInterstitial(const std::string&, const std::string&, const std::string&) override {}
    void LoadRewardedAd(const std::string&) override {}
    bool IsRewardedAdReady(const std::string&) const override { return true; }
    void ShowRewardedAd(const std::string&, const std::string&, const std::string&) override {}
    void CreateBanner(const std::string&, SdkAdPosition p) override { Add("create", p); }
    void SetBannerWidth(const std::string&, float w) override {
        // The cast drops any fraction, so the log reads "width 320".
        calls.push_back("width " + std::to_string(int(w)));
    }
    void SetBannerBackgroundColor(const std::string&, engine::Color c) override {
        calls.push_back(c.a == 0 && c.r == 0 ? "clear" : "coloured");
    }
    void ShowBanner(const std::string&) override { calls.push_back("show"); }
    void HideBanner(const std::string&) override { calls.push_back("hide"); }
    void DestroyBanner(const std::string&) override { calls.push_back("destroy"); }
    void CreateMRec(const std::string&, SdkAdPosition p) override { Add("mrec create", p); }
    void ShowMRec(const std::string&) override { calls.push_back("mrec show"); }
    void HideMRec(const std::string&) override { calls.push_back("mrec hide"); }
    void DestroyMRec(const std::string&) override { calls.push_back("mrec destroy"); }

    // Logs the position as its enum number; the tests build their expected strings with the same
    // cast.
    void Add(const char* what, SdkAdPosition p) {
        calls.push_back(std::string(what) + " " + std::to_string(int(p)));
    }
    std::vector<std::string> calls;
    MediationSdkCallbacks callbacks;
};

class MaxAdsMediationTest : public KorbaltFixture {
protected:
    void SetUp() override {
        // The base SetUp comes first because it creates the world and installs the services used
        // below.
        KorbaltFixture::SetUp();
        // Makes sure the world has a dispatcher, which later brings work from the network thread
        // into a frame.
        KorbaltFoundation::KBTMainThreadDispatcher::Instance();
        KorbaltFoundation::AppServicesManager::Instance()->Initialize(false);
        Frames(1);
        adapter_.Init();
    }
    // Declared before adapter_, whose initializer takes a copy of this pointer.
    std::shared_ptr<RecordingSdk> sdk_ = std::make_shared<RecordingSdk>();
    MaxAdsMediation adapter_{sdk_, KorbaltFoundation::KorbaltAppSettings::Get()};
};

TEST_F(MaxAdsMediationTest, BannerIsRecreatedOnlyWhenItsPositionChanges) {
    adapter_.ShowBanner(BannerPosition::Top);
    adapter_.ShowBanner(BannerPosition::Bottom);
    adapter_.ShowBanner(BannerPosition::Bottom);
    const std::string top = "create " + std::to_string(int(SdkAdPosition::TopCenter));
    const std::string bottom = "create " + std::to_string(int(SdkAdPosition::BottomCenter));
    // Top creates, sizes, clears and shows. The first Bottom destroys that banner and repeats the
    // four steps, and the second Bottom finds the position unchanged and only shows.
    EXPECT_THAT(sdk_->calls, ElementsAre(top, "width 320", "clear", "show", "destroy", bottom, "width 320",
                                         "clear", "show", "show"));
    EXPECT_EQ(adapter_.CurrentBannerPosition(), BannerPosition::Bottom);
}

TEST_F(MaxAdsMediationTest, BannerAtAnyNonTopPositionSitsAtTheBottomButMrecsKeepTheirPlace) {
    adapter_.ShowBanner(BannerPosition::CenterRight);
    adapter_.ShowMrec(BannerPosition::CenterRight);
    // The banner was requested first, so its creation is the first call; CenterRight becomes
    // BottomCenter for it, while the MREC below keeps CenterRight.
    EXPECT_EQ(sdk_->calls.front(), "create " + std::to_string(int(SdkAdPosition::BottomCenter)));
    EXPECT_THAT(sdk_->calls,
                ::testing::Contains("mrec create " + std::to_string(int(SdkAdPosition::CenterRight))));
    EXPECT_FALSE(adapter_.IsRewardedInterstitialAvailable());
}

// One ad format and where its revenue should show up.
struct RevenueCase {
    const char* format;
    const char* totalKey;          // "" for none
    const char* attributionEvent;  // "" for none
};

class RevenueRoutingTest : public MaxAdsMediationTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueRoutingTest, PaidImpressionReachesTotalsAttributionAndAnalyticsOnce) {
    const RevenueCase& c = GetParam();
    // 0.25 is exact in binary, so storing the total as a float loses nothing.
    AdInfo info{"unit-7", c.format, "LocalHouseAds", "", 0.25};
    // Reports from a separate thread, as the ad network does; the join makes sure the call has
    // returned before the frame runs.
    std::thread network([&] { adapter_.OnAdRevenuePaid(info); });
    network.join();
    // No network was installed, so this is a plain tick that lets the dispatcher run what the
    // report queued.
    Frames(1);

    // Each test has a fresh in-memory store, so totals start at zero. Only the format's own key
    // may change; for MREC all three stay at zero.
    for (const char* key : {"ad_banner_revenue", "ad_inter_revenue", "ad_rewarded_revenue"}) {
        EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(key), std::string(key) == c.totalKey ? 0.25f : 0.0f)
            << key;
    }
    std::vector<std::string> expected{"revenue:LocalHouseAds"};
    // Tests the first character, so an empty string adds no event and MREC expects the revenue
    // record alone.
    if (*c.attributionEvent)
        expected.push_back(std::string("event:") + c.attributionEvent);
    // Comparing the full list, not just looking for an entry, is what proves each call was made
    // once.
    EXPECT_EQ(attribution_->Calls(), expected);
    EXPECT_EQ(attribution_->Revenues().at(0).parameters.at("quantity"), "1");

    const auto* event = analytics_->Find("ad_impression");
    ASSERT_NE(event, nullptr);
    std::vector<std::string> names;
    for (const auto& p : event->parameters) names.push_back(p.name);
    EXPECT_THAT(names,
                ElementsAre("ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"));
    // Positions 3, 4 and 5 are ad_format, value and currency in the order checked just above.
    EXPECT_EQ(std::get<std::string>(event->parameters[3].value), c.format);
    EXPECT_DOUBLE_EQ(std::get<double>(event->parameters[4].value), 0.25);
    EXPECT_EQ(std::get<std::string>(event->parameters[5].value), "USD");
}

// The format serves as the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, RevenueRoutingTest,
    ::testing::Values(RevenueCase{"BANNER", "ad_banner_revenue", "banner_impressions"},
                      RevenueCase{"INTER", "ad_inter_revenue", "interstitial_impressions"},
                      RevenueCase{"REWARDED", "ad_rewarded_revenue", "rewarded_impressions"},
                      RevenueCase{"MREC", "", ""}),
    [](const auto& info) { return std::string(info.param.format); });

TEST_F(MaxAdsMediationTest, SdkCallbacksBecomeAdapterEventsOnTheCallingThread) {
    std::string loadedNetwork;
    int closed = 0;
    adapter_.onInterstitialLoaded = [&](const std::string& n) { loadedNetwork = n; };
    adapter_.onInterstitialClosed = [&] { ++closed; };
    // No frame runs between these calls and the checks, so the adapter must forward them directly
    // and not through the dispatcher.
    sdk_->callbacks.onInterstitialLoaded("u", AdInfo{"u", "INTER", "NetX", "", 0});
    sdk_->callbacks.onInterstitialHidden("u", AdInfo{});
    EXPECT_EQ(loadedNetwork, "NetX");
    EXPECT_EQ(closed, 1);
}

}  // namespace
