/*
 * Feeds revenue amounts and impression events to the static functions of AdsRevenueLogger and
 * checks the stored totals, the callbacks and the analytics backend. A call only takes effect when
 * a later frame runs, so each test adds revenue, advances with Frames(1) and then looks at the
 * results. The callbacks and PlayerPrefs are global state; the fixture class clears the callbacks
 * after each test.
 */
#include "KorbaltFixture.h"
#include "KorbaltFoundation/measurement/AdsRevenueLogger.h"
#include "KorbaltFoundation/threads/KBTMainThreadDispatcher.h"

using KorbaltFoundation::AdsRevenueLogger;

namespace {

class RevenueTest : public KorbaltFixture {
protected:
    void SetUp() override {
        KorbaltFixture::SetUp();
        // Fetches the dispatcher on the test's own thread, before a test starts a worker thread
        // that needs it.
        KorbaltFoundation::KBTMainThreadDispatcher::Instance();
    }
    void TearDown() override {
        // The callbacks are static, and TotalTest sets lambdas that capture its locals by
        // reference. One left in place would write to dead variables in a later test.
        AdsRevenueLogger::OnUserPropertyLogCallback = {};
        AdsRevenueLogger::OnInterstitialRevenueLogCallback = {};
        AdsRevenueLogger::OnRewardedRevenueLogCallback = {};
        AdsRevenueLogger::OnBannerRevenueLogCallback = {};
        KorbaltFixture::TearDown();
    }
};

TEST_F(RevenueTest, TwoInterstitialImpressionsAddUpUnderTheirOwnKeyOnly) {
    std::thread network([] {
        AdsRevenueLogger::AddInterRevenue(0.01);
        AdsRevenueLogger::AddInterRevenue(0.01);
    });
    // With the thread joined, both calls have returned, so a missing key shows that the work is
    // deferred and not merely unfinished.
    network.join();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ad_inter_revenue")) << "totals change on the main thread only";

    Frames(1);

    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("ad_inter_revenue"), 0.02f);
    for (const char* other :
         {"ad_rewarded_revenue", "ad_banner_revenue", "ad_app_open_revenue", "ad_rewarded_inter_revenue"}) {
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(other)) << other;
    }
}

struct TotalCase {
    const char* name;
    void (*add)(double);
    const char* key;
    const char* paidHook;  // the per-format hook's name, or "" for none
};

class TotalTest : public RevenueTest, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(TotalTest, EachFormatKeepsItsTotalAndReportsIt) {
    const TotalCase& c = GetParam();
    std::vector<std::pair<std::string, double>> reported;
    std::vector<std::string> paid;
    AdsRevenueLogger::OnUserPropertyLogCallback = [&](const std::string& n, double v) {
        reported.emplace_back(n, v);
    };
    AdsRevenueLogger::OnInterstitialRevenueLogCallback = [&](const std::string& n, double) {
        paid.push_back(n);
    };
    AdsRevenueLogger::OnRewardedRevenueLogCallback = [&](const std::string& n, double) { paid.push_back(n); };
    // Starts from a stored total, so the result must be 1.5 + 0.25 = 1.75. The user property must
    // carry that new total, not the 0.25 just added.
    engine::PlayerPrefs::SetFloat(c.key, 1.5f);

    c.add(0.25);
    Frames(1);

    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(c.key), 1.75f);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, c.key);
    EXPECT_FLOAT_EQ(static_cast<float>(reported[0].second), 1.75f);
    // Both hooks append to one list, so a wrong, extra or missing hook call shows up here. An
    // empty paidHook expects neither of them to run.
    EXPECT_EQ(paid, std::string(c.paidHook).empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.paidHook});
}

INSTANTIATE_TEST_SUITE_P(
    Formats, TotalTest,
    ::testing::Values(TotalCase{"Banner", &AdsRevenueLogger::AddBannerRevenue, "ad_banner_revenue", ""},
                      TotalCase{"Inter", &AdsRevenueLogger::AddInterRevenue, "ad_inter_revenue",
                                "interstitial_ads_paid"},
                      TotalCase{"Rewarded", &AdsRevenueLogger::AddRewardedRevenue, "ad_rewarded_revenue",
                                "rewarded_ads_paid"},
                      TotalCase{"AppOpen", &AdsRevenueLogger::AddAppOpenRevenue, "ad_app_open_revenue", ""},
                      TotalCase{"RewardedInter", &AdsRevenueLogger::AddRewardedInterRevenue,
                                "ad_rewarded_inter_revenue", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RevenueTest, ImpressionEventGoesToAnalyticsOnTheMainThread) {
    KorbaltFoundation::AppServicesManager::Instance()->Initialize(false);
    // Lets initialisation finish first. Otherwise the event would wait in the services queue, and
    // the null check below would say nothing about threads.
    Frames(1);
    std::thread network([] { AdsRevenueLogger::LogAdsRevenueEvent({{"value", 0.5}}); });
    network.join();
    EXPECT_EQ(analytics_->Find("ad_impression"), nullptr);
    Frames(1);
    ASSERT_NE(analytics_->Find("ad_impression"), nullptr);
    EXPECT_DOUBLE_EQ(std::get<double>(analytics_->Find("ad_impression")->parameters[0].value), 0.5);
}

}  // namespace
