/*
 * Checks the gameplay HUD in a headless game: the countdown of timed levels, the level caption,
 * and the back, replay, skip and hint buttons with and without a rewarded video. The fixture opens
 * the HUD on the real screen stack and counts the end-of-level and lose events; the tests then set
 * flags on the game manager, press buttons by their command, run frames at 60 per second and read
 * labels and counters back. Those flags are the shared state: play mode runs the clock, the end of
 * the game stops the clock and the buttons, and hasOne silences a time-out already reported.
 */
#include <gtest/gtest.h>

#include <string>

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/ui/UiText.h"
#include "level/LevelObj.h"
#include "ui/screens/ScreensFixture.h"
#include "ui/screens/UIGamePlay.h"

namespace {

// The same step as the fixture's Frames, so a test can work out what the clock holds after a
// number of frames.
constexpr float kFrame = 1.0f / 60.0f;

class UIGamePlayTest : public ScreensFixture {
protected:
    // The HUD is opened and given one frame before the listeners are added, so both counters start
    // at 0 for the test's own actions.
    explicit UIGamePlayTest(double rewardedWatchSeconds = 0) : ScreensFixture(rewardedWatchSeconds) {
        Manager().OpenUIGamePlay();
        Frames(1);
        hud = UIGamePlay::Instance();
        EventManager::StartListening(EventConstants::END_GAME, EventCallback(this, [this] { ++endGames; }));
        EventManager::StartListening(EventConstants::CHECK_LOSE, EventCallback(&loses, [this] { ++loses; }));
    }

    std::string Clock() { return hud->TxtTimeLevelMode()->Text(); }
    bool ClockShown() { return hud->TxtTimeLevelMode()->Object().ActiveSelf(); }

    UIGamePlay* hud = nullptr;
    int endGames = 0;
    int loses = 0;
};

TEST_F(UIGamePlayTest, IsTheGameplayTemplateAndStartsWithTenSeconds) {
    ASSERT_NE(nullptr, hud);
    EXPECT_EQ(hud, Stack().Top());
    EXPECT_FLOAT_EQ(10.0f, hud->timeRemaining);
}

struct ClockCase {
    float left;  // seconds on the clock after the frame
    const char* shown;
};

TEST_F(UIGamePlayTest, ClockShowsWholeMinutesAndSeconds) {
    manager->isPlayMode = true;
    for (ClockCase c : {ClockCase{65.5f, "01:05"}, {59.9f, "00:59"}, {1.2f, "00:01"}, {600.0f, "10:00"}}) {
        SCOPED_TRACE(c.shown);
        // One frame is added in advance because the frame below takes it off again. The label then
        // drops the fraction: 65.5 s reads 01:05 and 59.9 s reads 00:59, not 01:00.
        hud->timeRemaining = c.left + kFrame;
        Frames(1);
        EXPECT_EQ(c.shown, Clock());
        EXPECT_TRUE(ClockShown());
    }
    EXPECT_EQ(0, loses);
}

TEST_F(UIGamePlayTest, TimeOutIsReportedOnceWithASecondStillOnTheClock) {
    manager->isPlayMode = true;
    // The time-out comes when the clock falls below 1 s, not at 0. After three frames half a frame
    // is left above 1 s, and the fourth goes half a frame below. The halves keep float rounding
    // from shifting the result by a frame.
    hud->timeRemaining = 1.0f + 3.5f * kFrame;
    Frames(3);
    EXPECT_EQ(0, loses);
    Frames(1);
    EXPECT_EQ(1, loses);
    EXPECT_EQ("00:00", Clock());
    EXPECT_GT(hud->timeRemaining, 0.9f);
    EXPECT_EQ("TimeUp", EventManager::GetString(EventConstants::CHECK_LOSE).value_or(""));
    EXPECT_TRUE(manager->isLose);
    EXPECT_TRUE(manager->isEndGame);
    EXPECT_TRUE(manager->hasOne);
    Frames(30);  // still counting below 1 s, never reporting again
    EXPECT_EQ(1, loses);
    EXPECT_EQ("00:00", Clock());
}

struct EndCase {
    const char* name;
    bool won;
};

TEST_F(UIGamePlayTest, TheClockStopsWhenTheLevelEndsAndNeverReportsATimeOutAfterIt) {
    manager->isPlayMode = true;
    for (EndCase c : {EndCase{"won", true}, {"lost to a contact", false}}) {
        SCOPED_TRACE(c.name);
        manager->isWin = c.won;
        // The result flags are set by hand, as if the level had just been decided; the test then
        // checks that the clock leaves them as they are.
        manager->isLose = !c.won;
        manager->isEndGame = false;
        manager->hasOne = false;
        // After one frame 1.525 s are left. A clock that kept running for the next 60 frames would
        // reach about 0.525 s, cross the 1 s limit and report, so the test would notice it.
        hud->timeRemaining = 1.5f + 2.5f * kFrame;
        Frames(1);
        const std::string atTheEnd = Clock();
        manager->isEndGame = true;
        Frames(60);
        EXPECT_EQ(0, loses);
        EXPECT_EQ(atTheEnd, Clock());
        EXPECT_EQ(c.won, manager->isWin);
        EXPECT_EQ(!c.won, manager->isLose);
        EXPECT_FALSE(manager->hasOne);
    }
}

TEST_F(UIGamePlayTest, ReplayRearmsTheTimeOut) {
    manager->isPlayMode = true;
    manager->hasOne = true;
    // Already below the 1 s limit, so hasOne alone holds the report back. Replay has to clear it,
    // or the replayed level could never time out.
    hud->timeRemaining = 0.5f;
    Frames(1);
    EXPECT_EQ(0, loses);  // already reported for this level
    hud->ReplayGame();
    EXPECT_FALSE(manager->hasOne);
}

TEST_F(UIGamePlayTest, NormalLevelHidesTheClock) {
    manager->isPlayMode = false;
    Frames(1);
    EXPECT_FALSE(ClockShown());
    EXPECT_FLOAT_EQ(10.0f, hud->timeRemaining);
}

TEST_F(UIGamePlayTest, CaptionShowsTheLevelOrTheBonusNumberAndTheModeTime) {
    Controller().currentLevelNumber = 12;
    EventManager::EmitEvent(EventConstants::CHANGE_TEXT_LEVEL);
    EXPECT_EQ("关卡 12", hud->TxtLevel()->Text());

    manager->isPlayBonus = true;
    // The bonus number must win over the current level, which is still 12 here.
    Data().SetCurrentLevelBonus(3);
    EventManager::EmitEvent(EventConstants::CHANGE_TEXT_LEVEL);
    EXPECT_EQ("关卡 3", hud->TxtLevel()->Text());

    manager->isPlayBonus = false;
    manager->isPlayMode = true;
    auto& level = world.CreateObject("LevelMode_2").AddComponent<LevelObj>();
    level.timeLevelMode = 45.0f;
    // The fixture places no levels, so the test makes one and registers it; the caption event then
    // takes the clock's time from it.
    LevelObj::SetInstance(&level);
    EventManager::EmitEvent(EventConstants::CHANGE_TEXT_LEVEL);
    EXPECT_FLOAT_EQ(45.0f, hud->timeRemaining);
}

// The fixture has switched interstitials off, so the press takes effect at once, with no frames
// run before the checks.
TEST_F(UIGamePlayTest, BackEndsTheLevelAndGoesHome) {
    manager->isPlayMode = true;
    Press(hud->Object(), "ShowAdsBackGame");
    EXPECT_EQ(1, endGames);
    EXPECT_FALSE(manager->isPlayMode);
    EXPECT_FALSE(hud->Object().ActiveSelf());
    EXPECT_EQ(Stack().HomeScreen(), Stack().Top());
}

TEST_F(UIGamePlayTest, ButtonsDoNothingOnceTheLevelHasEnded) {
    manager->isEndGame = true;
    const int level = Data().GetDataLevelGame();
    for (const char* command : {"ShowAdsBackGame", "ShowAdsReplayGame", "ShowAdsSkipGame"}) {
        SCOPED_TRACE(command);
        Press(hud->Object(), command);
    }
    // Long enough for a delayed skip, which takes less than half a second, to show up if one had
    // been started.
    RunFor(1.0);
    EXPECT_EQ(0, endGames);
    EXPECT_EQ(level, Data().GetDataLevelGame());
    EXPECT_EQ(hud, Stack().Top());
}

// No video has been loaded, so the skip goes ahead for free. The level ends at once, but the
// number moves only between 0.3 and 0.5 s after the press.
TEST_F(UIGamePlayTest, SkipWithoutARewardedAdIsFreeAndDelayed) {
    Controller().currentLevelNumber = 1;
    Press(hud->Object(), "ShowAdsSkipGame");
    EXPECT_EQ(1, endGames);
    EXPECT_EQ(1, Data().GetDataLevelGame());
    RunFor(0.3);
    EXPECT_EQ(1, Data().GetDataLevelGame());
    RunFor(0.2);
    EXPECT_EQ(2, Data().GetDataLevelGame());
}

TEST_F(UIGamePlayTest, SkipWithARewardedAdSkipsOnlyWhenTheVideoWasWatched) {
    LoadRewarded();
    Controller().currentLevelNumber = 1;
    Press(hud->Object(), "ShowAdsSkipGame");
    EXPECT_EQ(0, endGames);  // the video comes first
    RunFor(1.0);
    EXPECT_EQ(1, endGames);
    EXPECT_EQ(2, Data().GetDataLevelGame());

    // The handler is called directly, as if a video had been closed early; neither the counter nor
    // the level may move again.
    hud->OnSkipRewardAdsClose(false);
    RunFor(1.0);
    EXPECT_EQ(1, endGames);
    EXPECT_EQ(2, Data().GetDataLevelGame());
}

TEST_F(UIGamePlayTest, ADoublePressSkipsOneLevel) {
    Controller().currentLevelNumber = 1;
    Press(hud->Object(), "ShowAdsSkipGame");
    // This press falls within the delay of the first one and must be ignored; otherwise the level
    // would end twice.
    Press(hud->Object(), "ShowAdsSkipGame");
    RunFor(1.0);
    EXPECT_EQ(1, endGames);
    EXPECT_EQ(2, Data().GetDataLevelGame());
}

struct LastLevelCase {
    const char* name;
    bool mode;
    int level;
};

// The normal series ends at level 90 and the timed one at 10. The skip must neither end the level
// nor leave an action pending.
TEST_F(UIGamePlayTest, SkipOnTheLastLevelOfASeriesDoesNothing) {
    for (LastLevelCase c : {LastLevelCase{"normal", false, 90}, {"mode", true, 10}}) {
        SCOPED_TRACE(c.name);
        manager->isPlayMode = c.mode;
        Controller().currentLevelNumber = c.level;
        hud->SkipGame();
        RunFor(0.5);
        EXPECT_EQ(0, endGames);
        EXPECT_FALSE(hud->IsActionPending());
    }
}

TEST_F(UIGamePlayTest, HintNeedsAWatchedRewardedAd) {
    int hints = 0;
    int hands = 0;
    EventManager::StartListening(EventConstants::ACTIVE_HINT, EventCallback(&hints, [&] { ++hints; }));
    EventManager::StartListening(EventConstants::ACTIVE_HAND_HINT, EventCallback(&hands, [&] { ++hands; }));

    // With no video loaded the hint is refused, unlike the skip, which is then free.
    Press(hud->Object(), "ShowAdsHint");
    RunFor(0.5);
    EXPECT_EQ(0, hints);
    EXPECT_EQ(0, manager->usingHint);

    LoadRewarded();
    Press(hud->Object(), "ShowAdsHint");
    RunFor(0.5);
    EXPECT_EQ(1, hints);
    EXPECT_EQ(1, hands);
    EXPECT_EQ(1, manager->usingHint);
}

// Rewarded videos that play for three seconds, as a player watches them.
class UIGamePlayLongVideoTest : public UIGamePlayTest {
protected:
    // The three seconds go to the ad network as its watch time, so a video stays open across many
    // frames and the tests can look at the HUD underneath.
    UIGamePlayLongVideoTest() : UIGamePlayTest(3.0) {}
};

TEST_F(UIGamePlayLongVideoTest, TheClockWaitsWhileAHintVideoCoversATimedLevel) {
    LoadRewarded();
    manager->isPlayMode = true;
    hud->timeRemaining = 5.0f;

    Press(hud->Object(), "ShowAdsHint");
    RunFor(2.0);
    ASSERT_TRUE(KorbaltFoundation::Ads::AdsMediationController::IsFullscreenAdsShowing());
    EXPECT_NEAR(5.0f, hud->timeRemaining, 0.05f);
    // 3.5 s have now passed since the press and the video covered 3 of them, so only 0.5 s comes
    // off the 5 s on the clock. The tolerance of 0.05 s allows for three frames.
    RunFor(1.5);  // the video ends after 3 s and the hint is given

    EXPECT_FALSE(KorbaltFoundation::Ads::AdsMediationController::IsFullscreenAdsShowing());
    EXPECT_EQ(1, manager->usingHint);
    EXPECT_EQ(0, loses);
    EXPECT_NEAR(4.5f, hud->timeRemaining, 0.05f);
    RunFor(1.0);  // and from then on the clock runs again
    EXPECT_NEAR(3.5f, hud->timeRemaining, 0.05f);
}

TEST_F(UIGamePlayTest, SixteenUnlockedToiletsStopTheToiletOffers) {
    for (int unlocked : {15, 16}) {
        SCOPED_TRACE(unlocked);
        Data().SetSubmitChooseToilet(0);
        Data().SetUnlockToiletShop(unlocked);
        // The toilets are counted when the HUD is shown, so it is opened again for each case: 15
        // leaves the mark at 0, and 16 sets it to 1.
        Manager().OpenUI(hud, 4);  // shown again
        EXPECT_EQ(unlocked == 16 ? 1 : 0, Data().SubmitChooseToilet());
    }
}

}  // namespace
