/*
 * Checks the run state held by GameManager and how LevelObj changes it as levels appear, end and
 * go. The tests put both components straight into the world instead of playing through the menus,
 * so each sets the flags it depends on. Counters come from PlayerPrefs, level counts from
 * LevelConstraint. The parametrised part emits END_GAME and follows which levels remove
 * themselves.
 */
#include <gtest/gtest.h>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "gameplay/GameplayFixture.h"
#include "level/GameManager.h"
#include "level/LevelConstraint.h"
#include "level/LevelObj.h"

namespace {

class RunStateTest : public GameplayFixture {
protected:
    GameManager& MakeManager(const char* name = "GameManager") {
        return world.CreateObject(name).AddComponent<GameManager>();
    }
    // The default name matters: LevelEndGameTest finds its level by searching the world for
    // "Level".
    LevelObj& MakeLevel(const char* name = "Level") {
        return world.CreateObject(name).AddComponent<LevelObj>();
    }
};

TEST_F(RunStateTest, ResetClearsTheFlagsAndArmsTheLatchWhateverTheyHeld) {
    GameManager& manager = MakeManager();
    manager.isWin = manager.isLose = manager.isEndGame = true;
    // Starting from -3 shows that the reset assigns 1 to the latch; adding one would give -2.
    manager.countDown = -3;
    manager.coinBonus = 15;

    manager.ResetRunFlags();

    EXPECT_FALSE(manager.isWin);
    EXPECT_FALSE(manager.isLose);
    EXPECT_FALSE(manager.isEndGame);
    EXPECT_EQ(manager.countDown, 1);
    EXPECT_EQ(manager.coinBonus, 15) << "the win popup pays the coins out, not the reset";
}

TEST_F(RunStateTest, ASecondManagerDestroysItselfAndTheFirstStays) {
    GameManager& first = MakeManager("First");
    MakeManager("Second");
    // The second manager is gone from the world only after a frame has run, so the lookups by name
    // come after it.
    RunFrames(1);

    EXPECT_EQ(GameManager::Instance(), &first);
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_NE(world.Find("First"), nullptr);
}

TEST_F(RunStateTest, QuittingClearsTheRunKindAndTheChestOnly) {
    GameManager& manager = MakeManager();
    // isWin is set as a control: quitting must leave it alone while the other three are cleared.
    manager.isPlayMode = manager.isPlayBonus = manager.isOpenChest = manager.isWin = true;

    manager.OnApplicationQuit();

    EXPECT_FALSE(manager.isPlayMode);
    EXPECT_FALSE(manager.isPlayBonus);
    EXPECT_FALSE(manager.isOpenChest);
    EXPECT_TRUE(manager.isWin);
}

TEST_F(RunStateTest, CountersAreReadFromTheStoreOnEveryAccess) {
    GameManager& manager = MakeManager();
    // An empty store reads as 0. The same manager then returns the new values, so it keeps no copy
    // of them.
    EXPECT_EQ(manager.CurrentLevel(), 0);
    engine::PlayerPrefs::SetInt("data_level", 7);
    engine::PlayerPrefs::SetInt("data_level_mode", 3);
    engine::PlayerPrefs::SetInt("data_level_bonus", 5);
    // Differs from data_level_bonus on purpose, so a getter reading the wrong bonus key would
    // return 9 instead of 5.
    engine::PlayerPrefs::SetInt("current_level_bonus", 9);

    EXPECT_EQ(manager.CurrentLevel(), 7);
    EXPECT_EQ(manager.CurrentLevelMode(), 3);
    EXPECT_EQ(manager.CurrentLevelBonus(), 5) << "the bonus level to load, not the displayed counter";
}

TEST_F(RunStateTest, LevelCountsComeFromTheConstraint) {
    LevelConstraint& counts = world.CreateObject("Counts").AddComponent<LevelConstraint>();
    counts._totalLevel = 90;
    counts._totalLevelMode = 10;
    counts._totalLevelBonus = 12;

    EXPECT_EQ(counts.CountLevelGame(), 90);
    EXPECT_EQ(counts.CountLevelGameMode(), 10);
    EXPECT_EQ(counts.CountLevelGameBonus(), 12);
    EXPECT_EQ(counts.CountResourceObjects("Level/LevelMode"), 90) << "any path counts the normal levels";
}

TEST_F(RunStateTest, EnablingALevelArmsTheLatch) {
    GameManager& manager = MakeManager();
    // Stands for a latch already used up by an earlier run. Creating the level is enough to set it
    // back to 1, with no frame in between.
    manager.countDown = 0;
    MakeLevel();
    EXPECT_EQ(manager.countDown, 1);
}

TEST_F(RunStateTest, TheFirstLiveLevelBecomesCurrentUntilItIsGone) {
    LevelObj& first = MakeLevel("First");
    MakeLevel("Second");
    EXPECT_EQ(LevelObj::Instance(), &first);

    // Second does not step in when First goes: there is no current level until another one is
    // created, and Third then takes the place.
    world.Destroy(first.Object());
    RunFrames(1);
    EXPECT_EQ(LevelObj::Instance(), nullptr);
    LevelObj& third = MakeLevel("Third");
    EXPECT_EQ(LevelObj::Instance(), &third);
}

TEST_F(RunStateTest, DurationFollowsTheGameClockAndStopsWithIt) {
    GameManager& manager = MakeManager();
    MakeLevel();
    // Durations count from this moment, so one second of running gives about 1.0. The tolerance of
    // 0.02 leaves room for one frame of 1/60 s.
    manager.startTime = static_cast<float>(world.Time().Time());

    RunFor(1.0);
    EXPECT_NEAR(manager.durationEndGame, 1.0f, 0.02f);

    // With a time scale of 0 the frames go on but game time does not, so the duration stays at 1.0
    // instead of reaching 2.0.
    world.Time().SetTimeScale(0.0f);
    RunFor(1.0);
    EXPECT_NEAR(manager.durationEndGame, 1.0f, 0.02f);
}

// Which levels remove themselves one frame after "endGame".
struct EndGameCase {
    const char* name;
    bool playMode;
    bool playBonus;
    // When false, the level is disabled while the event is sent and enabled again afterwards.
    bool levelActive;
    bool destroyed;
};

class LevelEndGameTest : public RunStateTest, public ::testing::WithParamInterface<EndGameCase> {};

TEST_P(LevelEndGameTest, RemovesOnlyActiveTimedAndBonusLevels) {
    const EndGameCase& c = GetParam();
    GameManager& manager = MakeManager();
    manager.isPlayMode = c.playMode;
    manager.isPlayBonus = c.playBonus;
    LevelObj& level = MakeLevel();
    RunFrames(1);
    if (!c.levelActive) {
        level.Object().SetActive(false);
    }

    // An object already marked for destruction counts as gone, even while the world still lists
    // it.
    auto gone = [this] {
        for (const auto& object : world.Objects()) {
            if (object->Name() == "Level" && !object->IsDestroyRequested()) {
                return false;
            }
        }
        return true;
    };

    EventManager::EmitEvent(EventConstants::END_GAME);
    EXPECT_FALSE(gone()) << "not in the frame of the event";
    if (!c.levelActive) {
        // Enabling the level again shows that the event was missed for good and not merely held
        // back until now.
        level.Object().SetActive(true);
    }
    // Removal comes a frame after the event, so a single check right after emitting would see
    // every level still there.
    RunFrames(2);
    EXPECT_EQ(gone(), c.destroyed);
}

INSTANTIATE_TEST_SUITE_P(Runs, LevelEndGameTest,
                         ::testing::Values(EndGameCase{"Timed", true, false, true, true},
                                           EndGameCase{"Bonus", false, true, true, true},
                                           EndGameCase{"Normal", false, false, true, false},
                                           EndGameCase{"DisabledTimed", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
