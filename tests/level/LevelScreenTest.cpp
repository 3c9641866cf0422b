// A level needs the gameplay screen shown: it opens the screen when it is
// not, and such a level neither arms the result latch nor removes itself.

#include "level/LevelFlowFixture.h"
#include "level/LevelObj.h"
#include "uiframework/UIManager.h"

namespace {

class LevelScreenTest : public LevelFlowFixture {};

TEST_F(LevelScreenTest, ATimedLevelStartedOverTheHomeScreenOpensGameplayAndOutlivesItsRun) {
    Begin();
    ASSERT_FALSE(UIManager::Instance()->IsGamePlayActive());
    manager->isPlayMode = true;
    manager->PlayLevelModeAndBonus(LevelType::Mode);
    RunFrames(3);
    EXPECT_TRUE(UIManager::Instance()->IsGamePlayActive()) << "the level opens the gameplay screen";
    LevelObj* level = LevelObj::Instance();
    ASSERT_NE(level, nullptr);
    WinRun();
    RunFrames(2);
    EXPECT_EQ(LevelObj::Instance(), level) << "it never listened to \"endGame\"";
}

TEST_F(LevelScreenTest, ATimedLevelStartedOverGameplayRemovesItselfAfterItsRun) {
    Begin();
    UIManager::Instance()->OpenUIGamePlay();
    manager->isPlayMode = true;
    manager->PlayLevelModeAndBonus(LevelType::Mode);
    RunFrames(3);
    ASSERT_NE(LevelObj::Instance(), nullptr);
    WinRun();
    RunFrames(2);
    EXPECT_EQ(LevelObj::Instance(), nullptr);
}

}  // namespace
