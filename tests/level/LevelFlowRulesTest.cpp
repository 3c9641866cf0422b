/*
 * Drives the level flow from outside, by state changes, run flags and loader calls, and checks
 * what it leaves in the manager, the controller, the stored data, the popup stack and the log.
 * Most tests on the fixture call Begin first, because the first frame registers the level manager
 * and starts the first run. Results are raised either through the flags or by calling the level
 * manager or state machine directly, which skips the steps before it. The later tests hand the
 * same world to the headless runner, which starts a requested level itself and returns a report.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "level/LevelFlowFixture.h"
#include "level/LevelRunner.h"

namespace {

class LevelFlowRulesTest : public LevelFlowFixture {};

TEST_F(LevelFlowRulesTest, TheLobbyIsPassedThroughToInGame) {
    Begin();
    // Opened after Begin, so the messages of the first run are not among the two counted.
    engine::LogCapture log;
    manager->GameStateController().ChangeState(GameState::LOBBY);
    EXPECT_EQ(State(), GameState::IN_GAME);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "Enter Lobby Game");
    EXPECT_EQ(log.Lines()[1].text, "Enter In Game");
}

// The state machine keeps two records that part here: CurrentGameState, read by State(), takes the
// unknown 3, while GetCurrentState() still answers IN_GAME.
TEST_F(LevelFlowRulesTest, AnUnknownStateIsRefusedButRecorded) {
    Begin();
    engine::LogCapture log;
    manager->GameStateController().ChangeState(static_cast<GameState>(3));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "3 has not been set up."));
    EXPECT_EQ(manager->GameStateController().GetCurrentState(), static_cast<int>(GameState::IN_GAME));
    EXPECT_EQ(static_cast<int>(State()), 3);
}

TEST_F(LevelFlowRulesTest, EnteringTheEndTwiceOpensTheResultPopupTwice) {
    Begin();
    PlayFromHome(2);
    // The result is written directly instead of through EndGame, which refuses a second result in
    // one run. That lets the state be entered twice with the same outcome; the one popup screen
    // then stands on the stack two times.
    LevelManager::Instance()->Result = LevelResult::Lose;
    manager->isOpenChest = true;
    manager->GameStateController().ChangeState(GameState::END_GAME);
    manager->GameStateController().ChangeState(GameState::END_GAME);
    EXPECT_EQ(TimesOnStack(kLosePopup), 2);
    EXPECT_FALSE(manager->isOpenChest) << "a lost level keeps no chest";
}

// No level result has been set, so the state is entered but neither popup opens.
TEST_F(LevelFlowRulesTest, AnUndecidedEndOpensNothing) {
    Begin();
    manager->GameStateController().ChangeState(GameState::END_GAME);
    EXPECT_EQ(TimesOnStack(kWinPopup) + TimesOnStack(kLosePopup), 0);
    EXPECT_EQ(State(), GameState::END_GAME);
}

TEST_F(LevelFlowRulesTest, ASecondResultInOneRunIsRefusedWithAWarning) {
    Begin();
    PlayFromHome(2);
    engine::LogCapture log;
    LevelManager::Instance()->EndGame(LevelResult::Win);
    LevelManager::Instance()->EndGame(LevelResult::Lose);
    // The popup is looked for after two more frames, by which time the first result, Win, must be
    // the one shown.
    RunFrames(2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning,
                     "Level has already ended with result $Win but another request for result $Lose is "
                     "still being sent!"));
    EXPECT_EQ(LevelManager::Instance()->Result, LevelResult::Win);
    EXPECT_TRUE(IsOnTop(kWinPopup));
}

// The win is raised through the flags alone, and a single frame is enough for the manager to
// notice it and reset the hint count, the start time and the countdown.
TEST_F(LevelFlowRulesTest, ALevelEndIsReportedOnceAndTheRunClockCleared) {
    Begin();
    PlayFromHome(2);
    manager->usingHint = 2;
    RunFor(1.0);
    EXPECT_GT(manager->durationEndGame, 0.9f);
    ReportWin();
    RunFrames(1);
    EXPECT_EQ(manager->usingHint, 0);
    EXPECT_EQ(manager->startTime, 0.0f);
    EXPECT_EQ(manager->countDown, 0);
}

TEST_F(LevelFlowRulesTest, PlayingATimedLevelStartsTheRunTwice) {
    Begin();
    // Lets a second pass so that the new start time cannot be mistaken for zero. No frame runs
    // after the call below, which is why the start time can equal the world's present time.
    RunFor(1.0);
    manager->isPlayMode = true;
    manager->PlayLevelModeAndBonus(LevelType::Mode);
    EXPECT_EQ(State(), GameState::IN_GAME);
    EXPECT_FLOAT_EQ(manager->startTime, static_cast<float>(world.Time().Time()));
    EXPECT_EQ(Data().CountDown(), 1);
}

TEST_F(LevelFlowRulesTest, AReloadTakesTheLevelFromTheCaption) {
    Begin();
    PlayFromHome(4);
    // The caption now says 12 while level 4 is loaded. The reload must land on 12, so it reads the
    // number from the caption and not from the controller.
    LevelLoader::SetCaptionSource([] { return std::string("关卡 12"); });
    LevelLoader::ReloadLevel();
    EXPECT_EQ(Controller().currentLevelNumber, 12);
    EXPECT_EQ(LastPassed(), 12);
}

// The number 7 is a marker: had the load gone ahead, it would have become 4.
TEST_F(LevelFlowRulesTest, ATimedLoadOfANormalTypeDoesNothing) {
    Begin();
    Controller().currentLevelNumber = 7;
    Controller().StartLoadLevelModeAndBonus(4, LevelType::Normal);
    RunFrames(3);
    EXPECT_EQ(Controller().currentLevelNumber, 7);
}

// Digits are grouped into numbers wherever they stand, so "1a22b333" gives three. A number too
// large for an int stops at 2147483647 instead of wrapping round.
TEST(LevelLoaderNumbers, EveryRunOfDigitsIsANumber) {
    struct Case {
        const char* caption;
        std::vector<int> numbers;
    };
    const Case cases[] = {{"关卡 12", {12}},
                          {"关卡 ", {}},
                          {"", {}},
                          {"1a22b333", {1, 22, 333}},
                          {"99999999999999", {2147483647}}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelLoader::NumbersIn(c.caption), c.numbers) << c.caption;
    }
}

TEST_F(LevelFlowRulesTest, BadScenesAreRefusedWithTheirWarnings) {
    world.Scenes().Register("Loading", [](engine::World&) {});
    world.Scenes().Register("Game", [](engine::World&) {});
    struct Case {
        int index;
        bool refused;
    };
    // With these two scenes index 1 alone is accepted; 0 is refused as well as 2 and -1. Refusal
    // by name logs a different prefix from refusal by index.
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{-1, true}}) {
        engine::LogCapture log;
        LevelLoader::LoadLevel(c.index);
        EXPECT_EQ(log.Contains("LEVELLOADER LoadLevel Error: invalid scene specified!"), c.refused)
            << c.index;
    }
    engine::LogCapture log;
    LevelLoader::LoadLevel(std::string_view("NoSuchScene"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "GAMEMANAGER LoadLevel Error: invalid scene specified!"));
}

// ---- the headless runner ---------------------------------------------------------------

TEST_F(LevelFlowRulesTest, TheRunnerPlaysALevelThroughTheFlowAndReportsTheCounters) {
    engine::PlayerPrefs::SetInt("data_level", 5);
    LevelRunner runner(world);
    // The callback stands in for play and reports a win at once. The 1.5 seconds in the report are
    // then the delay at the level's end, and the stored level moves from 5 to 6.
    const LevelRunner::Report report =
        runner.Run({LevelType::Normal, 5}, [this](engine::World&, engine::GameObject&) { ReportWin(); });
    EXPECT_TRUE(report.Passed()) << report.error;
    EXPECT_EQ(report.dataLevel, 6);
    EXPECT_NEAR(report.seconds, 1.5, 0.2);
    EXPECT_NE(report.ToJson().find("\"result\":\"Win\""), std::string::npos) << report.ToJson();
}

TEST_F(LevelFlowRulesTest, TheRunnerNamesWhatWentWrong) {
    struct Case {
        LevelRequest request;
        const char* error;
    };
    // The catalog ends at normal level 90, so 91 is refused as unknown. The mode request is
    // understood but its level does not load, which is a separate message.
    const Case cases[] = {{{LevelType::Normal, 91}, "Unknown level normal:91"},
                          {{LevelType::Mode, 3}, "Level mode:3 did not load"}};
    for (const Case& c : cases) {
        LevelRunner runner(world);
        const LevelRunner::Report report = runner.Run(c.request, {});
        EXPECT_NE(report.error.find(c.error), std::string::npos) << report.error;
        EXPECT_EQ(report.dataLevel, 1) << "a failed run keeps the stored progress";
    }
}

// Level 5 is asked for directly while the stored bonus counter stands at 1. The caption source
// reads ShownBonusNumber() in a bonus run, so that has to answer 5 here and go back to the counter
// once the flow picks the next bonus level.
TEST_F(LevelFlowRulesTest, ABonusLevelStartedStraightShowsItsOwnNumberAndTheFlowsNextOneTheCounter) {
    Begin();
    ASSERT_EQ(Data().CurrentLevelBonus(), 1);
    LevelRunner runner(world);
    ASSERT_EQ(runner.Start({LevelType::Bonus, 5}), "");
    RunFrames(3);
    EXPECT_EQ(Controller().currentLevelNumber, 5);
    EXPECT_EQ(LevelLoader::LevelCaption(), "关卡 5");
    EXPECT_EQ(Data().CurrentLevelBonus(), 1) << "the stored counter is not the command line's to change";

    // The stored bonus level, reached in turn, shows the displayed counter again.
    manager->GameStateController().ChangeState(GameState::LOBBY);
    PlayModeOrBonus(LevelType::Bonus);
    EXPECT_EQ(Controller().currentLevelNumber, 1);
    EXPECT_EQ(LevelLoader::LevelCaption(), "关卡 1");
}

// Parse has two signs of failure, an empty optional and a filled error, and they must agree. Zero,
// a missing number, trailing characters and an unknown kind are all refused.
TEST(LevelRequestParse, OnlyTheThreeKindsWithAPositiveNumberAreAccepted) {
    struct Case {
        const char* text;
        bool accepted;
    };
    for (const Case& c :
         {Case{"normal:3", true}, Case{"mode:10", true}, Case{"bonus:1", true}, Case{"bonus:0", false},
          Case{"normal:", false}, Case{"normal:3x", false}, Case{"hard:3", false}, Case{"3", false}}) {
        std::string error;
        const auto request = LevelRequest::Parse(c.text, error);
        EXPECT_EQ(request.has_value(), c.accepted) << c.text;
        EXPECT_EQ(error.empty(), c.accepted) << c.text;
        // Dereferencing an empty optional is undefined, so just the accepted texts are turned back
        // into a string, which must match the input.
        if (request) {
            EXPECT_EQ(request->ToString(), c.text);
        }
    }
}

}  // namespace
