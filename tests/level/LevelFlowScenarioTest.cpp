/*
 * Plays whole level runs through the manager, the popups and the stored counters, and checks what
 * each way of ending leaves behind. A typical case calls Begin, starts a run from home, from the
 * world map or as a timed or bonus level, ends it with WinRun or LoseRun, then reads the stored
 * level, the loaded level and the UI stack. Loads and popups need frames to pass, so RunFrames or
 * RunFor stands between an action and its check. Progress lives in PlayerPrefs keys such as
 * data_level, which some cases write directly to place the player.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "level/LevelFlowFixture.h"
#include "level/LevelObj.h"

namespace {

class LevelFlowScenarioTest : public LevelFlowFixture {};

TEST_F(LevelFlowScenarioTest, WinningTheStoredLevelAdvancesOnceAndNextLoadsTheFollowingOne) {
    Begin();
    PlayFromHome(4);
    ASSERT_NE(LevelObj::Instance(), nullptr) << "the level was spawned";

    // The counter moves at the win, not at the Next press: level 4 was played and 5 is stored
    // while the win popup is still on top.
    WinRun();
    EXPECT_EQ(State(), GameState::END_GAME);
    EXPECT_TRUE(IsOnTop(kWinPopup));
    EXPECT_EQ(StoredLevel(), 5);
    EXPECT_EQ(rewardUnlocks, 1);

    // NextLevel has no effect while the click debounce runs, so the wait has to come before the
    // press.
    WaitOutDebounce();
    manager->NextLevel();
    RunFrames(3);
    EXPECT_EQ(StoredLevel(), 5) << "no second advance: the last loaded level (4) is not the counter";
    EXPECT_EQ(Controller().currentLevelNumber, 5);
    EXPECT_EQ(LastPassed(), 5);
    EXPECT_EQ(State(), GameState::IN_GAME);
    EXPECT_FALSE(IsOnTop(kWinPopup));
}

// Lost, replayed, won: the win counts once, whichever way the player leaves
// the win popup, and the next run still starts from the following level.
TEST_F(LevelFlowScenarioTest, AReplayedWinOfTheFrontierLevelCountsOnceWhicheverButtonLeaves) {
    for (const char* leave : {"next", "home"}) {
        SCOPED_TRACE(leave);
        // Puts the frontier back to level 6, because the first pass leaves the counter at 7.
        engine::PlayerPrefs::SetInt("data_level", 6);
        Begin();
        // Compared as a difference below, so the unlock counted in the first pass does not disturb
        // the second.
        const int unlocksBefore = rewardUnlocks;
        PlayFromHome(6);
        LoseRun();
        EXPECT_TRUE(IsOnTop(kLosePopup));
        manager->Replay();
        RunFrames(3);
        EXPECT_TRUE(manager->IsReplay());
        EXPECT_EQ(Controller().currentLevelNumber, 6) << "the replay reloads the level named by the caption";
        WinRun();
        EXPECT_EQ(StoredLevel(), 7) << "the win is counted at once";
        EXPECT_EQ(rewardUnlocks - unlocksBefore, 1) << "the unlock bar fills once";

        WaitOutDebounce();
        if (std::string(leave) == "next") {
            manager->NextLevel();
            RunFrames(3);
            EXPECT_EQ(Controller().currentLevelNumber, 7);
            EXPECT_FALSE(manager->IsReplay());
        } else {
            // This branch never calls NextLevel, so a counter of 7 afterwards shows that the win
            // alone did the counting.
            UIManager::Instance()->BackGameHome();
            LevelManager::Instance()->ResetLevelState();
            RunFrames(3);
        }
        EXPECT_EQ(StoredLevel(), 7) << "and never twice";
        UIManager::Instance()->BackGameHome();
        RunFrames(2);
    }
}

TEST_F(LevelFlowScenarioTest, AReplayOfAnAlreadyPassedLevelDoesNotAdvance) {
    Begin();
    PlayFromHome(6);
    WinRun();
    EXPECT_EQ(StoredLevel(), 7);
    // The first win has moved the counter to 7, so level 6 now lies below the frontier. Winning it
    // again leaves 7 in place, and Next loads 7 rather than 8.
    manager->Replay();
    RunFrames(3);
    WinRun();
    EXPECT_EQ(StoredLevel(), 7);
    WaitOutDebounce();
    manager->NextLevel();
    RunFrames(3);
    EXPECT_EQ(StoredLevel(), 7);
    EXPECT_EQ(Controller().currentLevelNumber, 7);
}

// A win on level 90 does not store 91, yet the reward unlock is still counted, so the two must not
// hang on the same condition.
TEST_F(LevelFlowScenarioTest, TheLastNormalLevelKeepsTheCounterAtNinety) {
    Begin();
    PlayFromHome(90);
    WinRun();
    EXPECT_EQ(StoredLevel(), 90);
    EXPECT_EQ(rewardUnlocks, 1);
}

TEST_F(LevelFlowScenarioTest, TwoNextPressesWithinFiveSecondsCountOnce) {
    Begin();
    PlayFromHome(2);
    WinRun();
    WaitOutDebounce();

    manager->NextLevel();
    // The second press comes 4.9 s after the first, inside the 5 s window, and is dropped: level 3
    // stays loaded instead of 4.
    RunFor(4.9);
    manager->NextLevel();
    RunFrames(3);
    EXPECT_EQ(Controller().currentLevelNumber, 3);
    EXPECT_FALSE(manager->CanClick());

    // With the three frames above, about 5.15 s have passed since the first press. CanClick is
    // true again, so the dropped press did not restart the window.
    RunFor(0.2);
    EXPECT_TRUE(manager->CanClick()) << "the debounce ends after 5 s of physics steps";
}

TEST_F(LevelFlowScenarioTest, TheDebounceStandsStillWhileTheGameIsPaused) {
    Begin();
    PlayFromHome(2);
    WinRun();
    WaitOutDebounce();
    manager->NextLevel();
    manager->Pause();
    // Twice the length of the debounce passes here without ending it. Only the 5.1 s after Resume
    // count towards the 5 s.
    RunFor(10);
    EXPECT_FALSE(manager->CanClick());
    manager->Resume();
    RunFor(5.1);
    EXPECT_TRUE(manager->CanClick());
}

TEST_F(LevelFlowScenarioTest, WinAndLoseInTheSameFrameEndAsAWin) {
    Begin();
    PlayFromHome(3);
    // No frame runs between the two reports, so both are pending when the result is taken, and the
    // win holds although the loss came last. Two seconds outlast the wait before the end of the
    // run.
    ReportWin();
    ReportLose();
    RunFor(2.0);
    EXPECT_EQ(LevelManager::Instance()->Result, LevelResult::Win);
    EXPECT_TRUE(IsOnTop(kWinPopup));
    EXPECT_EQ(TimesOnStack(kLosePopup), 0);
}

TEST_F(LevelFlowScenarioTest, ALevelPickedOnTheWorldMapBelowTheFrontierDoesNotAdvance) {
    Begin();
    // Sets the frontier to 9 so that level 4 is one already passed. Its win changes neither the
    // counter nor the unlocks, while Next still goes to 4 + 1 = 5.
    engine::PlayerPrefs::SetInt("data_level", 9);
    PlayFromWorldMap(4);
    WinRun();
    EXPECT_EQ(StoredLevel(), 9);
    EXPECT_EQ(rewardUnlocks, 0);

    WaitOutDebounce();
    manager->NextLevel();
    RunFrames(3);
    EXPECT_EQ(Controller().currentLevelNumber, 5) << "the world map goes on from the level played";
    EXPECT_EQ(StoredLevel(), 9);
}

TEST_F(LevelFlowScenarioTest, TheWorldMapFrontierLevelAdvancesLikeAHomeRun) {
    Begin();
    engine::PlayerPrefs::SetInt("data_level", 9);
    // The level played equals the stored counter, which is what makes a world map win count: 9
    // becomes 10, with one unlock.
    PlayFromWorldMap(9);
    WinRun();
    EXPECT_EQ(StoredLevel(), 10);
    EXPECT_EQ(rewardUnlocks, 1);
}

TEST_F(LevelFlowScenarioTest, SkippingALostLevelAdvancesAndLoadsTheNextOne) {
    Begin();
    PlayFromHome(12);
    LoseRun();
    // Skipping moves the counter from 12 to 13 without a win, and ScoreReward stands at 0.2 after
    // this one skip.
    manager->SkipLevel();
    RunFrames(3);
    EXPECT_EQ(StoredLevel(), 13);
    EXPECT_EQ(Controller().currentLevelNumber, 13);
    EXPECT_FLOAT_EQ(Data().ScoreReward(), 0.2f);
}

// ---- the end of a run, in frames ------------------------------------------------

struct EndTimingCase {
    const char* name;
    // When false, the test marks an advert as shown just now, so that none is due during the run.
    bool advertDue;
    double expectedDelay;  // seconds of game time from the flag being noticed to EndLevel
};

class EndTimingTest : public LevelFlowFixture, public ::testing::WithParamInterface<EndTimingCase> {};

// Measures the game time between the frame in which the win is noticed and the END_GAME event, for
// a run with and without an advert due.
TEST_P(EndTimingTest, EndLevelRunsAfterItsWaitAndOneFrame) {
    const EndTimingCase& c = GetParam();
    auto& advertObject = world.CreateObject("Interstitial");
    auto& advert = advertObject.AddComponent<Interstitial>();
    world.FindObjectOfType<EndGameListener>()->showInterWin.Reset(&advert);
    // A last-shown time equal to the current time leaves no interval elapsed, so the advert is not
    // due.
    if (!c.advertDue)
        Interstitial::SetLastShown(KorbaltFoundation::KBTClock::NowSeconds());
    Begin();
    PlayFromHome(2);

    // A negative value means that the event has not come yet. The callback writes only while it is
    // negative, so a later END_GAME cannot replace the first time.
    double endedAt = -1;
    EventManager::StartListening(EventConstants::END_GAME, EventCallback(&endedAt, [&] {
                                     if (endedAt < 0)
                                         endedAt = world.Time().Time();
                                 }));
    ReportWin();
    RunFrames(1);
    // A countDown of 0 shows that the result has been taken, which makes this frame the start of
    // the measured delay. If it were taken later, noticedAt would be too early.
    ASSERT_EQ(manager->countDown, 0) << "the listener took the result in the next frame";
    const double noticedAt = world.Time().Time();
    RunFor(2.0);

    ASSERT_GE(endedAt, 0);
    // The event comes one 60 Hz frame after the wait: about 1.517 s with no advert due and 1.267 s
    // with one due but none loaded. The two seconds run above cover both.
    EXPECT_NEAR(endedAt - noticedAt, c.expectedDelay + 1.0 / 60.0, 1e-4);
    EXPECT_TRUE(IsOnTop(kWinPopup));
}

// The case name becomes part of the test's name, so googletest needs it to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Adverts, EndTimingTest,
                         ::testing::Values(EndTimingCase{"NoAdvertDue", false, 1.5},
                                           EndTimingCase{"DueButNoneLoaded", true, 1.25}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- timed and bonus runs ---------------------------------------------------------

TEST_F(LevelFlowScenarioTest, ABonusSeriesWrapsAfterTwelveAndAReplayReloadsTheLevelPlayed) {
    Begin();
    for (int bonus = 1; bonus <= 12; ++bonus) {
        PlayModeOrBonus(LevelType::Bonus);
        ASSERT_EQ(Controller().currentLevelNumber, bonus);
        WinRun();
        // Ends the bonus run by hand, so the next pass starts without the flag of the last one.
        manager->isPlayBonus = false;
    }
    // Winning level 12 does not wrap by itself: both the level to load and the displayed counter
    // go on to 13.
    EXPECT_EQ(Data().GetDataLevelGameBonus(), 13);
    EXPECT_EQ(Data().CurrentLevelBonus(), 13);

    // What the win popup does before it next offers a bonus level.
    Data().SetLevelGameBonusAndMode(1, LevelType::Bonus);
    // Only the level to load went back to 1. The displayed counter keeps rising, so the caption
    // still says 13 while level 1 is loaded.
    PlayModeOrBonus(LevelType::Bonus);
    EXPECT_EQ(Controller().currentLevelNumber, 1);
    EXPECT_EQ(LevelLoader::LevelCaption(), "关卡 13");
    LoseRun();

    // Capturing starts after the loss, so the check on the log covers the replay alone.
    engine::LogCapture log;
    manager->ReplayModeAndBonus(LevelType::Bonus);
    RunFrames(3);
    EXPECT_EQ(Controller().currentLevelNumber, 1);
    EXPECT_NE(LevelObj::Instance(), nullptr);
    EXPECT_FALSE(log.Contains("Level not found: "));
}

TEST_F(LevelFlowScenarioTest, AMissingBonusLevelIsReportedAndNothingIsAnnounced) {
    Begin();
    // The level to load is set to one past the twelve of the series, for which there is no
    // content.
    Data().SetLevelGameBonusAndMode(13, LevelType::Bonus);
    int captions = 0;
    // Listens before the run starts, so a caption sent at any point of the failed load would be
    // counted.
    EventManager::StartListening(EventConstants::CHANGE_TEXT_LEVEL,
                                 EventCallback(&captions, [&] { ++captions; }));
    engine::LogCapture log;
    PlayModeOrBonus(LevelType::Bonus);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Level not found: Level/LevelBonus/LevelBonus_13"));
    EXPECT_EQ(captions, 0);
    EXPECT_EQ(State(), GameState::IN_GAME);
}

TEST_F(LevelFlowScenarioTest, AWonTimedLevelAdvancesTheTimedCounterOnly) {
    Begin();
    // A normal counter of 8, unlike any timed value used here, shows at once if the win touches
    // the wrong counter.
    engine::PlayerPrefs::SetInt("data_level", 8);
    PlayModeOrBonus(LevelType::Mode);
    EXPECT_EQ(Controller().currentLevelNumber, 1);
    WinRun();
    EXPECT_EQ(Data().GetDataLevelGameMode(), 2);
    EXPECT_EQ(StoredLevel(), 8);
    EXPECT_EQ(rewardUnlocks, 0);
    RunFrames(2);
    EXPECT_EQ(LevelObj::Instance(), nullptr) << "a timed level removes itself after \"endGame\"";
}

// The fixture ships two timed levels: winning the last one starts the series
// again from the first, in the next round, and never opens an empty level.
TEST_F(LevelFlowScenarioTest, PastTheLastTimedLevelTheSeriesStartsAgainFromTheFirst) {
    Begin();
    engine::PlayerPrefs::SetInt("data_level", 8);
    const int total = manager->levelConstraint->CountLevelGameMode();
    // Puts the player on the last timed level. Its win stores 1 instead of total + 1 and raises
    // the round to 2.
    engine::PlayerPrefs::SetInt("data_level_mode", total);
    PlayModeOrBonus(LevelType::Mode);
    EXPECT_EQ(Controller().currentLevelNumber, total);
    WinRun();
    EXPECT_EQ(Data().GetDataLevelGameMode(), 1);
    EXPECT_EQ(manager->TimedRound(), 2);
    UIManager::Instance()->BackGameHome();
    RunFrames(2);
    PlayModeOrBonus(LevelType::Mode);
    EXPECT_EQ(Controller().currentLevelNumber, 1);
    ASSERT_NE(LevelObj::Instance(), nullptr);

    // This counter points past the last timed level. Asking for the level to play gives 1, and the
    // round, set back to 1 on the next line, then reads 2.
    engine::PlayerPrefs::SetInt("data_level_mode", total + 1);  // a save from before
    engine::PlayerPrefs::SetInt(GameManager::kTimedRoundKey, 1);
    EXPECT_EQ(manager->TimedLevelToPlay(), 1);
    EXPECT_EQ(manager->TimedRound(), 2);
}

TEST_F(LevelFlowScenarioTest, ReplayOnATimedWinReplaysTheTimedLevel) {
    Begin();
    engine::PlayerPrefs::SetInt("data_level", 8);
    engine::PlayerPrefs::SetInt("data_level_mode", 2);
    PlayModeOrBonus(LevelType::Mode);
    WinRun();
    ASSERT_TRUE(IsOnTop(kWinPopup));
    // The win has already moved the timed counter from 2 to 3, so the replay has to take its level
    // from the run just played; taken from the counter it would be 3.
    manager->Replay();
    RunFrames(3);
    EXPECT_TRUE(manager->isPlayMode);
    EXPECT_EQ(Controller().currentLevelNumber, 2) << "the timed level again, not normal level 1";
    ASSERT_NE(LevelObj::Instance(), nullptr);
    EXPECT_EQ(StoredLevel(), 8);
    EXPECT_EQ(Data().GetDataLevelGameMode(), 3) << "the replay itself advances nothing";
}

// ---- offers on normal levels ---------------------------------------------------------

TEST_F(LevelFlowScenarioTest, ChoiceAndRatingOffersOpenOnTheirLevels) {
    Begin();
    std::map<int, std::vector<int>> offered;
    for (int n = 1; n <= 15; ++n) {
        // Everything opened above this height is closed at the end of the pass, so an offer made
        // on level 3 is not counted again on level 4.
        const std::size_t before = Stack().MenuStack().size();
        PlayFromHome(n);
        for (int number : {kChooseToilet, kRate, kChooseSkin}) {
            // An entry is created only when an offer is found, so the comparison of the maps fails
            // on an unexpected offer as well as on a missing one.
            if (TimesOnStack(number) > 0)
                offered[n].push_back(number);
        }
        while (Stack().MenuStack().size() > before) Stack().CloseUI();
    }
    const std::map<int, std::vector<int>> expected = {{3, {kChooseSkin}},   {5, {kRate}},
                                                      {8, {kChooseToilet}}, {10, {kRate}},
                                                      {13, {kChooseSkin}},  {15, {kRate}}};
    EXPECT_EQ(offered, expected);
}

TEST_F(LevelFlowScenarioTest, ReplayingAnOfferLevelDoesNotOfferAgain) {
    Begin();
    // Nothing closes the popup between the two runs, so a second offer would show as a count of 2.
    for (int n : {10, 10}) {
        PlayFromHome(n);
    }
    EXPECT_EQ(TimesOnStack(kRate), 1);
    PlayFromHome(3);
    PlayFromHome(3);
    EXPECT_EQ(TimesOnStack(kChooseSkin), 1);
}

TEST_F(LevelFlowScenarioTest, WithBothSequencesFinishedNothingIsOffered) {
    Begin();
    // Levels 3 and 8 normally offer the skin and the toilet choice. A submit value of 1 marks each
    // sequence as finished and stops its offer.
    Data().SetSubmitUnlockSkin(1);
    Data().SetSubmitChooseToilet(1);
    PlayFromHome(3);
    PlayFromHome(8);
    EXPECT_EQ(TimesOnStack(kChooseSkin), 0);
    EXPECT_EQ(TimesOnStack(kChooseToilet), 0);
}

TEST_F(LevelFlowScenarioTest, AWorldMapRunOffersNothing) {
    Begin();
    // Both levels make an offer when started from home, 5 the rating and 3 the skin, so their
    // silence here comes from the world map start.
    PlayFromWorldMap(5);
    PlayFromWorldMap(3);
    EXPECT_EQ(TimesOnStack(kRate), 0);
    EXPECT_EQ(TimesOnStack(kChooseSkin), 0);
}

}  // namespace
