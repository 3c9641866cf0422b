/*
 * Opens the lose popup as a lost level would and checks its caption and portraits, then where
 * replay, skip and home lead. The run kind lives in flags on the game manager and progress in the
 * saved data, so a test sets these first, opens the popup through OpenAfterLoss and then presses a
 * button or calls the video's closing handler directly. Results are read back from the same flags,
 * the saved data and the top of the screen stack.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "gameplay/Character.h"
#include "level/LevelObj.h"
#include "ui/popups/PopupLose.h"
#include "ui/screens/ScreensFixture.h"

namespace {

class PopupLoseTest : public ScreensFixture {
protected:
    PopupLoseTest() {
        Manager().OpenUIGamePlay();
        Frames(1);
    }
    PopupLose& OpenAfterLoss(int level) {
        // The level number has to be in place before the popup opens, because the caption is built
        // from it in a normal or timed run.
        Controller().currentLevelNumber = level;
        Manager().OpenUIDialogWithMrec(PopupLose::Instance(), 6);
        Frames(1);
        // Instance is read again after opening, so the reference is to the popup now shown.
        return *PopupLose::Instance();
    }
    bool IsOpen() { return Stack().Top() == PopupLose::Instance(); }
    // Inactive objects are searched too, since several tests ask for a portrait that should be
    // hidden. The parent check keeps out portraits of the same name on other screens. The result
    // is null when nothing matches, and callers use it unchecked.
    engine::SkeletonAnimation* Portrait(const std::string& name) {
        for (auto* portrait : world.FindObjectsOfType<engine::SkeletonAnimation>(true)) {
            if (portrait->Object().Name() == name && portrait->Object().GetComponentInParent<PopupLose>()) {
                return portrait;
            }
        }
        return nullptr;
    }
};

TEST_F(PopupLoseTest, ShowsTheLevelAndTheCharactersDizzy) {
    Data().SetMenToilet("Toilet_Men_3");
    PopupLose& popup = OpenAfterLoss(12);
    EXPECT_EQ("关卡 12", popup.TxtLevel()->Text());
    EXPECT_EQ("Die", Portrait("Boy")->State()->CurrentName(0));
    EXPECT_EQ("Die", Portrait("Girl")->State()->CurrentName(0));
    EXPECT_EQ("NewSkin", Portrait("Boy")->GetSkeleton()->SkinName());
    EXPECT_FALSE(Portrait("Hand")->Object().ActiveSelf());
    for (auto* image : world.FindObjectsOfType<engine::UiImage>()) {
        if (image->Object().Name() == "Toilet" && image->Object().GetComponentInParent<PopupLose>()) {
            EXPECT_EQ("Toilet_Men_3", image->Sprite());
        }
    }
}

TEST_F(PopupLoseTest, DefaultManSkinShowsOnlyTheHand) {
    // With this skin the popup swaps the man's figure for the hand, which then plays the losing
    // animation in his place.
    Data().SetMenSkin("default");
    OpenAfterLoss(3);
    EXPECT_FALSE(Portrait("Boy")->Object().ActiveSelf());
    EXPECT_TRUE(Portrait("Hand")->Object().ActiveSelf());
    EXPECT_EQ("Die", Portrait("Hand")->State()->CurrentName(0));
}

// A timed level holds the man alone: the popup shows him, not the girl, and
// its caption names the timed level.
TEST_F(PopupLoseTest, ATimedLossShowsWhatTheLevelHeld) {
    engine::GameObject& men = world.CreateObject("Men");
    auto& runner = men.AddComponent<Character>();
    runner.genderType = GenderType::MEN;
    auto& level = world.CreateObject("LevelMode_3").AddComponent<LevelObj>();
    level.characterList = {engine::Ref<Character>(&runner)};
    manager->isPlayMode = true;
    EXPECT_EQ("迷宫 3", OpenAfterLoss(3).TxtLevel()->Text());
    EXPECT_TRUE(Portrait("Boy")->Object().ActiveSelf());
    EXPECT_FALSE(Portrait("Girl")->Object().ActiveSelf());
    Frames(2);
    EXPECT_FALSE(Portrait("Girl")->Object().ActiveSelf()) << "and not once the level has gone";
}

TEST_F(PopupLoseTest, BonusLossShowsTheBonusNumber) {
    // The caption takes the saved bonus number, 4, and not the level number 2 passed to
    // OpenAfterLoss.
    manager->isPlayBonus = true;
    Data().SetCurrentLevelBonus(4);
    EXPECT_EQ("关卡 4", OpenAfterLoss(2).TxtLevel()->Text());
}

TEST_F(PopupLoseTest, ReplayClosesThePopupAndRearmsTheClock) {
    struct Case {
        const char* name;
        bool mode;
        bool bonus;
    };
    // The normal run comes last because the IsReplay check after the loop looks at the state that
    // run leaves behind.
    for (Case c : {Case{"mode", true, false}, {"bonus", false, true}, {"normal", false, false}}) {
        SCOPED_TRACE(c.name);
        manager->isPlayMode = c.mode;
        manager->isPlayBonus = c.bonus;
        // Set before every replay so that the check below proves the button cleared it.
        manager->hasOne = true;
        PopupLose& popup = OpenAfterLoss(3);
        Press(popup.Object(), "OnReplayCloseAds");
        EXPECT_FALSE(IsOpen());
        EXPECT_FALSE(manager->hasOne);
        Frames(2);
    }
    EXPECT_TRUE(manager->IsReplay());  // the normal series replays the same level
}

TEST_F(PopupLoseTest, SkipNeedsAWatchedVideoAndStopsAtTheLastLevel) {
    PopupLose& popup = OpenAfterLoss(12);
    engine::PlayerPrefs::SetInt("data_level", 12);
    // False stands for a video not watched to its reward: the popup stays and progress remains 12.
    // True moves it to 13 and closes the popup.
    popup.OnSkipRewardClosedAds(false);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(12, Data().GetDataLevelGame());

    popup.OnSkipRewardClosedAds(true);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(13, Data().GetDataLevelGame());

    // Level 90 is the last, so even a watched video has nowhere to go and the popup stays open.
    // The reference from the first opening is used again here, which relies on the closed popup
    // being kept and reopened.
    OpenAfterLoss(90);
    popup.OnSkipRewardClosedAds(true);
    EXPECT_TRUE(IsOpen());
}

TEST_F(PopupLoseTest, SkipOfABonusLevelGoesBackToTheNormalSeries) {
    manager->isPlayBonus = true;
    PopupLose& popup = OpenAfterLoss(2);
    popup.OnSkipRewardClosedAds(true);
    EXPECT_FALSE(manager->isPlayBonus);
    EXPECT_FALSE(IsOpen());
}

TEST_F(PopupLoseTest, SkipButtonShowsARewardedVideo) {
    // The advert must be loaded before the button is pressed, or there would be no video to play.
    LoadRewarded();
    engine::PlayerPrefs::SetInt("data_level", 5);
    PopupLose& popup = OpenAfterLoss(5);
    Press(popup.Object(), "ShowSkipAds");
    EXPECT_TRUE(IsOpen());  // the video plays first
    RunFor(0.5);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(6, Data().GetDataLevelGame());
}

TEST_F(PopupLoseTest, HomeClearsTheRunKindButKeepsTheChest) {
    manager->isPlayMode = true;
    // The chest flag belongs to no run kind, so it has to outlive the two flags that going home
    // clears.
    manager->isOpenChest = true;
    PopupLose& popup = OpenAfterLoss(3);
    Press(popup.Object(), "BackGame");
    EXPECT_FALSE(manager->isPlayMode);
    EXPECT_FALSE(manager->isPlayBonus);
    EXPECT_TRUE(manager->isOpenChest);
    EXPECT_EQ(Stack().HomeScreen(), Stack().Top());
}

}  // namespace
