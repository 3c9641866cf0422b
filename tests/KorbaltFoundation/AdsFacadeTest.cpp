/*
 * Exercises the ads facade and its show controllers against a configurable local network and a
 * presenter, with the test itself advancing frames and clock. StartAds picks the network behaviour
 * and begins loading interstitial and rewarded adverts; a test then requests an advert, runs
 * frames and checks the callbacks, the number presented and the last-shown time. The parameterised
 * suites run one body over several endings, so success and failure meet the same expectations.
 */
#include <gmock/gmock.h>

#include "KorbaltFixture.h"
#include "KorbaltFoundation/ads/BaseShowRewardedController.h"
#include "KorbaltFoundation/ads/KBTData.h"
#include "engine/log/Log.h"

using namespace KorbaltFoundation::Ads;
using KorbaltFoundation::Ads::Impl::BaseShowInterstitialController;
using KorbaltFoundation::Ads::Impl::BaseShowRewardedController;

namespace {

// The game's rule in miniature: a pacing interval and a no-ads switch.
class PacedInterstitial : public BaseShowInterstitialController {
public:
    bool ShouldShowInterstitial() override {
        // The switch is tested first, so the base class's pacing is consulted only while adverts
        // are allowed.
        return !noAds && BaseShowInterstitialController::ShouldShowInterstitial();
    }
    // The pacing tests depend on this value: a request after 5 seconds is refused, one after 11 is
    // allowed.
    int MinShowIntervalInSeconds() override { return 10; }
    bool noAds = false;
};

// Counts every outcome a rewarded request can end in.
struct RewardedOutcomes {
    int notAvailable = 0;
    int failedToShow = 0;
    int started = 0;
    // One entry per close, holding whether the reward was earned, so it records both the count and
    // the result.
    std::vector<bool> closed;
    // `started` is left out because it marks a beginning, not an ending; a total of 1 means
    // exactly one final callback.
    int Total() const { return notAvailable + failedToShow + static_cast<int>(closed.size()); }
};

class AdsFacadeTest : public KorbaltFixture {
protected:
    // Each call makes a new controller on its own object, while all of them count into
    // `finished_`.
    PacedInterstitial& Interstitial() {
        auto& c = world_->CreateObject("Screen").AddComponent<PacedInterstitial>();
        c.SetPlacement("level_end");
        c.SetOnFinished([this] { ++finished_; });
        return c;
    }
    // The callbacks hold `out` by reference, so it must stay alive for as long as the test runs
    // frames.
    BaseShowRewardedController& Rewarded(RewardedOutcomes& out) {
        auto& c = world_->CreateObject("Shop").AddComponent<BaseShowRewardedController>();
        c.SetPlacement("shop");
        c.SetOnRewardedAdsNotAvailable([&out] { ++out.notAvailable; });
        c.SetOnRewardedAdsFailedToShow([&out] { ++out.failedToShow; });
        c.SetOnRewardedAdsStart([&out] { ++out.started; });
        c.SetOnRewardedAdsClosed([&out](bool rewarded) { out.closed.push_back(rewarded); });
        return c;
    }
    void StartAds(const Config& config) {
        UseNetwork(config);
        Facade().InitInterstitial();
        Facade().InitRewardedAds();
        // Gives instant loads time to arrive before a test asks for an advert.
        Frames(2);
    }
    int finished_ = 0;
};

// ---------------------------------------------------------------- every path ends in one callback

struct RewardedPath {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; they change the
    // caller's settings through the references.
    void (*configure)(KorbaltFoundation::Ads::LocalAdNetworkConfig&, bool& online, bool& closeEarly);
    int notAvailable;
    int failedToShow;
    // Empty means no close was reported, which differs from {false}, a close without a reward.
    std::vector<bool> closed;
};

class RewardedPathTest : public AdsFacadeTest, public ::testing::WithParamInterface<RewardedPath> {};

TEST_P(RewardedPathTest, EndsInExactlyOneEvent) {
    Config config = Instant();
    bool online = true;
    bool closeEarly = false;
    GetParam().configure(config, online, closeEarly);
    // Set before StartAds, which requests the first load; going offline later could leave an
    // advert already loaded.
    SetOnline(online);
    StartAds(config);
    presenter_->SetCloseEarly(closeEarly);
    RewardedOutcomes out;

    Rewarded(out).Show();
    Frames(6);

    EXPECT_EQ(out.Total(), 1);
    EXPECT_EQ(out.notAvailable, GetParam().notAvailable);
    EXPECT_EQ(out.failedToShow, GetParam().failedToShow);
    EXPECT_EQ(out.closed, GetParam().closed);
    // The flag must be down after failed requests too, not only after a close.
    EXPECT_FALSE(AdsMediationController::IsFullscreenAdsShowing());
}

// The last three values are the expected counts and closes: NoFill's 1, 0, {} means one "not
// available", no display failure and no close.
INSTANTIATE_TEST_SUITE_P(
    Paths, RewardedPathTest,
    ::testing::Values(RewardedPath{"Watched", [](auto&, bool&, bool&) {}, 0, 0, {true}},
                      RewardedPath{"NoFill", [](auto& c, bool&, bool&) { c.fillRate = 0; }, 1, 0, {}},
                      RewardedPath{"LoadsFail", [](auto& c, bool&, bool&) { c.failLoad = true; }, 1, 0, {}},
                      RewardedPath{
                          "DisplayFails", [](auto& c, bool&, bool&) { c.failDisplay = true; }, 0, 1, {}},
                      RewardedPath{"Offline", [](auto&, bool& online, bool&) { online = false; }, 1, 0, {}},
                      RewardedPath{"ClosedEarly",
                                   [](auto& c, bool&, bool& early) {
                                       // Five seconds of watching are needed, so closing early
                                       // ends in a close without a reward rather than a failure.
                                       c.rewardedWatchSeconds = 5;
                                       early = true;
                                   },
                                   0,
                                   0,
                                   {false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct InterstitialPath {
    const char* name;
    void (*configure)(KorbaltFoundation::Ads::LocalAdNetworkConfig&, bool& online);
    // Decides both the expected number presented and whether the pacing time is set.
    bool shown;
};

class InterstitialPathTest : public AdsFacadeTest, public ::testing::WithParamInterface<InterstitialPath> {};

TEST_P(InterstitialPathTest, FinishesExactlyOnceAndPacesOnlyAShownAdvert) {
    Config config = Instant();
    bool online = true;
    GetParam().configure(config, online);
    SetOnline(online);
    StartAds(config);

    Interstitial().Show();
    Frames(6);

    EXPECT_EQ(finished_, 1);
    EXPECT_EQ(presenter_->PresentedCount(), GetParam().shown ? 1 : 0);
    // The clock is in milliseconds and LastShown in seconds. The other paths expect 0, because an
    // advert that never appeared must not delay the next one.
    EXPECT_EQ(BaseShowInterstitialController::LastShown(), GetParam().shown ? nowMs_ / 1000 : 0);
    EXPECT_FALSE(AdsMediationController::IsFullscreenAdsShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Paths, InterstitialPathTest,
    ::testing::Values(InterstitialPath{"Shown", [](auto&, bool&) {}, true},
                      InterstitialPath{"NoFill", [](auto& c, bool&) { c.fillRate = 0; }, false},
                      InterstitialPath{"DisplayFails", [](auto& c, bool&) { c.failDisplay = true; }, false},
                      InterstitialPath{"Offline", [](auto&, bool& online) { online = false; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- pacing and no-ads

TEST_F(AdsFacadeTest, SecondInterstitialWithinTheIntervalFinishesAtOnceOnAnotherController) {
    StartAds(Instant());
    Interstitial().Show();
    Frames(4);
    ASSERT_EQ(presenter_->PresentedCount(), 1);

    // Five seconds is inside the ten-second interval, and a new controller must respect it because
    // the last-shown time is shared through a static.
    AdvanceClock(5);
    Interstitial().Show();
    EXPECT_EQ(finished_, 2) << "finished synchronously, without an advert";
    EXPECT_EQ(presenter_->PresentedCount(), 1);

    // 5 + 6 = 11 seconds since the first advert. Had the refused request restarted the interval,
    // only 6 would have passed and this one would be refused too.
    AdvanceClock(6);
    Interstitial().Show();
    Frames(4);
    EXPECT_EQ(presenter_->PresentedCount(), 2) << "11 s later the interval has passed";
    EXPECT_EQ(finished_, 3);
}

// A rewarded video the player sat through is an advert shown: no
// interstitial straight after it, whether or not it was watched to the end.
class RewardedPacingTest : public AdsFacadeTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RewardedPacingTest, AClosedRewardedVideoStartsTheInterstitialIntervalAgain) {
    Config config = Instant();
    // The parameter is true for an early close: 30 seconds cannot be watched in the frames below,
    // while 0 completes at once.
    config.rewardedWatchSeconds = GetParam() ? 30 : 0;
    StartAds(config);
    presenter_->SetCloseEarly(GetParam());
    RewardedOutcomes out;
    Rewarded(out).Show();
    Frames(4);
    // The reward is the opposite of the parameter: closing early gives false, watching gives true.
    ASSERT_EQ(out.closed, std::vector<bool>{!GetParam()});
    EXPECT_EQ(BaseShowInterstitialController::LastShown(), nowMs_ / 1000);
    Interstitial().Show();
    Frames(4);
    EXPECT_EQ(presenter_->PresentedCount(), 1) << "no interstitial within the interval";
    EXPECT_EQ(finished_, 1);
}

INSTANTIATE_TEST_SUITE_P(Pacing, RewardedPacingTest, ::testing::Values(false, true), [](const auto& info) {
    return std::string(info.param ? "ClosedEarly" : "Watched");
});

TEST_F(AdsFacadeTest, DisplayFailureLeavesTheLastShownTimeSoTheNextMayShowAtOnce) {
    Config failing = Instant();
    failing.failDisplay = true;
    StartAds(failing);
    // A minute ago is well past the ten-second interval, so the request gets through pacing and
    // reaches the failing display.
    BaseShowInterstitialController::SetLastShown(nowMs_ / 1000 - 60);
    const auto before = BaseShowInterstitialController::LastShown();

    Interstitial().Show();
    Frames(4);
    // A failed display must not count as shown, or the retry below would be held back by pacing.
    EXPECT_EQ(BaseShowInterstitialController::LastShown(), before);

    network_->SetConfig(Instant());
    Frames(2);
    Interstitial().Show();
    Frames(4);
    EXPECT_EQ(presenter_->PresentedCount(), 1);
    // One finish for the failed display and one for the advert that was shown.
    EXPECT_EQ(finished_, 2);
}

TEST_F(AdsFacadeTest, NoAdsFinishesInterstitialsAtOnceButRewardedVideosStillPlay) {
    StartAds(Instant());
    auto& interstitial = Interstitial();
    interstitial.noAds = true;
    interstitial.Show();
    // Checked before any frame runs, so the callback must have come from inside Show.
    EXPECT_EQ(finished_, 1);

    RewardedOutcomes out;
    Rewarded(out).Show();
    Frames(4);
    EXPECT_EQ(out.closed, std::vector<bool>{true});
    // The single presentation is the rewarded video; the interstitial added none.
    EXPECT_EQ(presenter_->PresentedCount(), 1);
}

TEST_F(AdsFacadeTest, RequestWhileAnAdvertIsOnScreenFailsAtOnceAndKeepsTheFirstCallback) {
    Config slow = Instant();
    slow.rewardedWatchSeconds = 1;
    StartAds(slow);
    RewardedOutcomes first;
    RewardedOutcomes second;
    Rewarded(first).Show();
    // No frame runs between the two requests, and this one goes straight to the facade instead of
    // through a controller.
    Facade().ShowRewardedAds(
        "again", [&] { ++second.failedToShow; }, [&](bool r) { second.closed.push_back(r); });
    // The refusal arrives during the call itself, without waiting for a frame.
    EXPECT_EQ(second.failedToShow, 1);

    // Long enough for the one-second video to end, so the first request's own callback can be
    // checked.
    Frames(90);
    EXPECT_EQ(first.closed, std::vector<bool>{true});
    EXPECT_EQ(second.Total(), 1);
}

// ---------------------------------------------------------------- rewarded timing

TEST_F(AdsFacadeTest, RewardedClosedEarlyReportsFalseOneFrameAfterTheClose) {
    Config config = Instant();
    config.rewardedWatchSeconds = 5;
    StartAds(config);
    RewardedOutcomes out;
    Rewarded(out).Show();
    // The five-second video is still playing after these frames, which the assertion confirms
    // before the close is forced.
    Frames(30);
    ASSERT_TRUE(presenter_->IsPresenting());

    presenter_->CloseNow();
    Frames(1);  // the close reaches the facade
    // After one frame the result is still pending, and the showing flag must stay up until it is
    // reported.
    EXPECT_TRUE(out.closed.empty());
    EXPECT_TRUE(AdsMediationController::IsFullscreenAdsShowing());
    Frames(1);
    EXPECT_EQ(out.closed, std::vector<bool>{false});
    EXPECT_FALSE(AdsMediationController::IsFullscreenAdsShowing());
}

TEST_F(AdsFacadeTest, RewardedWatchedToTheEndEarnsTheRewardAndReloads) {
    Config config = Instant();
    config.rewardedWatchSeconds = 2;
    StartAds(config);
    RewardedOutcomes out;
    Rewarded(out).Show();
    // Halfway through the two-second video nothing may be reported yet.
    RunSeconds(1.0);
    EXPECT_TRUE(out.closed.empty());
    Frames(80);
    EXPECT_EQ(out.closed, std::vector<bool>{true});
    // One load from StartAds and one to replace the advert that was just used.
    EXPECT_EQ(network_->LoadRequests(AdFormat::Rewarded), 2);
    EXPECT_TRUE(Facade().IsRewardedAvailable());
}

// ---------------------------------------------------------------- load retries

TEST_F(AdsFacadeTest, OfflineMeansNotAvailableAndRetriesEveryTenSeconds) {
    SetOnline(false);
    StartAds(Instant());
    EXPECT_FALSE(Facade().IsRewardedAvailable());
    // The first attempt counts as a request even though there is no connection.
    EXPECT_EQ(network_->LoadRequests(AdFormat::Rewarded), 1);

    // Stops just short of the ten-second retry, so the count must still be 1; the twelve frames
    // that follow cross the mark.
    RunSeconds(9.9);
    network_->WaitIdle();
    EXPECT_EQ(network_->LoadRequests(AdFormat::Rewarded), 1);
    Frames(12);
    EXPECT_EQ(network_->LoadRequests(AdFormat::Rewarded), 2);
    RunSeconds(10.1);
    EXPECT_EQ(network_->LoadRequests(AdFormat::Rewarded), 3);

    SetOnline(true);
    // The test runs another whole interval so that the next retry falls inside it and finds the
    // connection back.
    RunSeconds(10.1);
    Frames(2);
    EXPECT_TRUE(Facade().IsRewardedAvailable());
}

TEST_F(AdsFacadeTest, LoadFailuresBackOffTwoFourEightSeconds) {
    Config failing = Instant();
    failing.failLoad = true;
    UseNetwork(failing);
    Facade().InitInterstitial();
    std::vector<double> loadTimes;
    int seen = 0;
    // Stepping one frame at a time dates each new request to within a frame. The loop is 960
    // frames, 16 seconds at 60 a second, which leaves room for the 2 + 4 + 8 = 14 seconds of
    // waiting.
    for (int frame = 0; frame < 60 * 16; ++frame) {
        Frames(1);
        if (int loads = network_->LoadRequests(AdFormat::Interstitial); loads != seen) {
            seen = loads;
            loadTimes.push_back(world_->Time().RealTime());
        }
    }
    // An assertion rather than an expectation, because the lines below index up to the fourth
    // entry; four requests give three gaps.
    ASSERT_GE(loadTimes.size(), 4u);
    EXPECT_NEAR(loadTimes[1] - loadTimes[0], 2.0, 0.05);
    EXPECT_NEAR(loadTimes[2] - loadTimes[1], 4.0, 0.05);
    EXPECT_NEAR(loadTimes[3] - loadTimes[2], 8.0, 0.05);
}

// ---------------------------------------------------------------- app-open and consent

TEST_F(AdsFacadeTest, AppOpenShowsOnceLoadedAndFinishesAfterDismissal) {
    StartAds(Instant());
    AppOpenAdManager& appOpen = Facade().AppOpenAds();
    int finished = 0;
    appOpen.ShowAdIfAvailable([&] { ++finished; });
    EXPECT_EQ(finished, 1) << "nothing loaded: finishes at once and starts a load";
    Frames(2);
    ASSERT_TRUE(appOpen.IsAdAvailable());

    appOpen.ShowAdIfAvailable([&] { ++finished; });
    Frames(3);
    // One finish for each of the two calls, whether or not an advert was shown.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(presenter_->PresentedCount(), 1);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("ad_app_open_revenue"), 0.008f);
}

TEST_F(AdsFacadeTest, AppOpenWaitsTwoSecondsAfterAnotherAdvertAndExpiresAfterFourHours) {
    StartAds(Instant());
    AppOpenAdManager& appOpen = Facade().AppOpenAds();
    // StartAds begins only interstitial and rewarded loading, so the app-open advert is requested
    // here.
    appOpen.LoadAd(ScreenOrientation::Portrait);
    Interstitial().Show();
    Frames(3);
    // Shows that an advert was ready, so the refusal below comes from the recent interstitial and
    // not from a missing load.
    ASSERT_TRUE(appOpen.IsAdAvailable());
    int finished = 0;
    appOpen.ShowAdIfAvailable([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(presenter_->PresentedCount(), 1) << "too soon after the interstitial";

    AdvanceClock(4 * 60 * 60);
    EXPECT_FALSE(appOpen.IsAdAvailable());
    // An expired advert is merely unavailable; it must not be reported as a failed load.
    EXPECT_FALSE(appOpen.LastLoadFailed());
}

TEST_F(AdsFacadeTest, ConsentIsAskedOnceAndOnlyWhenEligible) {
    Config config = Instant();
    config.consentFormRequired = true;
    StartAds(config);
    int finished = 0;
    Facade().StartConsentProgress([&] { ++finished; });
    // The form is required, so the callback has to wait for the frames below.
    EXPECT_EQ(finished, 0);
    Frames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(KBTData::PopupConsentShowed());

    Facade().StartConsentProgress([&] { ++finished; });
    EXPECT_EQ(finished, 2) << "already asked: finishes at once";

    // Clears the "already asked" flag so that only the lack of eligibility can make the third call
    // finish at once.
    KBTData::SetPopupConsentShowed(false);
    KBTData::SetEligibleToShowAds(false);
    Facade().StartConsentProgress([&] { ++finished; });
    EXPECT_EQ(finished, 3);
}

TEST_F(AdsFacadeTest, ConsentErrorIsLoggedAndDoesNotBlock) {
    StartAds(Instant());
    SetOnline(false);
    // Capturing starts before the request so that its error falls inside the capture.
    engine::LogCapture log;
    int finished = 0;
    Facade().StartConsentProgress([&] { ++finished; });
    Frames(3);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Consent information request failed"));
    // A failed request must not count as asked, since a set flag would make later requests finish
    // without asking.
    EXPECT_FALSE(KBTData::PopupConsentShowed());
}

}  // namespace
