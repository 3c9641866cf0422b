/*
 * Opens the win popup as a won level would and follows what it pays, shows and opens next. A win
 * adds 20 coins plus any coin bonus to the saved gold at once, while the counter on screen waits
 * for the first coin to land. The win event also moves the reward bar, and the level number, bar
 * and chest flag decide which offer follows. Tests set that state first, call OpenAfterWin, then
 * step the clock with RunFor to look just before and just after each change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "ui/popups/PopupWin.h"
#include "ui/screens/ItemCoinUI.h"
#include "ui/screens/ScreensFixture.h"

namespace {

class PopupWinTest : public ScreensFixture {
protected:
    PopupWinTest() {
        Manager().OpenUIGamePlay();
        Frames(1);
        EventManager::StartListening(EventConstants::UPDATE_TXTCOIN,
                                     EventCallback(this, [this] { ++coinUpdates; }));
        // The payout checks count from this 100: a plain win gives 120, and one with a coin bonus
        // of 10 gives 130.
        Data().SetGold(100);
    }

    // The end of a won level: the popup opens, then the game manager counts the win.
    PopupWin& OpenAfterWin(int level, bool countsForUnlock = true) {
        // Caption, bar and follow-up offer all depend on this number, so it is set before the
        // popup opens.
        Controller().currentLevelNumber = level;
        Manager().OpenUIDialogWithMrec(PopupWin::Instance(), 5);
        // The event adds a fifth to the saved bar progress, and it comes after the opening, so the
        // popup must cope with progress that changes while it is shown. Passing false leaves the
        // progress alone.
        if (countsForUnlock)
            EventManager::EmitEvent(EventConstants::INCREASE_REWARD_UNLOCK);
        return *PopupWin::Instance();
    }
    // A screen that has not been created yet counts as not on top.
    bool IsOnTop(int templateNumber) {
        UIGameCtrl<>* screen = Stack().ScreenFrom(templateNumber);
        return screen && Stack().Top() == screen;
    }
    // Hidden portraits are found too, because the man and the hand replace each other and one of
    // them is inactive.
    engine::SkeletonAnimation* Portrait(const std::string& name) {
        for (auto* portrait : world.FindObjectsOfType<engine::SkeletonAnimation>(true)) {
            if (portrait->Object().Name() == name && portrait->Object().GetComponentInParent<PopupWin>()) {
                return portrait;
            }
        }
        return nullptr;
    }

    // Reads what the player sees, which lags behind the saved gold until a coin lands. A missing
    // counter or label gives an empty string, so a comparison fails instead of crashing.
    static std::string CounterText(PopupWin& popup) {
        auto* counter = popup.Object().GetComponentInChildren<ItemCoinUI>(true);
        auto* label = counter ? counter->Object().GetComponentInChildren<engine::UiText>(true) : nullptr;
        return label ? label->Text() : "";
    }

    // Counts the coin update events, to prove that a flight of many coins refreshes the counter
    // once.
    int coinUpdates = 0;
};

TEST_F(PopupWinTest, ShowsTheLevelAndThePayout) {
    manager->coinBonus = 10;
    PopupWin& popup = OpenAfterWin(12);
    EXPECT_EQ("关卡 12", popup.TxtLevel()->Text());
    EXPECT_EQ("+30", popup.TxtCoin()->Text());
    EXPECT_EQ(15u, popup.PooledCoins());
}

// Stored when earned, so a quit at any moment keeps it; the counter shows it when the first coin lands.
TEST_F(PopupWinTest, PayoutIsStoredAtOnceAndShownWhenTheFirstCoinLands) {
    manager->coinBonus = 10;
    PopupWin& popup = OpenAfterWin(12);
    EXPECT_EQ(130, engine::PlayerPrefs::GetInt("gold", 0));
    // The bonus is used up by the payout, so a later win cannot pay it again.
    EXPECT_EQ(0, manager->coinBonus);
    RunFor(0.5);
    EXPECT_EQ("100", CounterText(popup));
    EXPECT_LT(popup.PooledCoins(), 15u);  // the flight has started
    RunFor(0.5);                          // the quickest coin takes 0.55 s
    EXPECT_EQ("100", CounterText(popup));
    EXPECT_EQ(0, coinUpdates);
    // The clock is now at 1.2 s. The counter still showed 100 at 1.0 s, so the first landing falls
    // between the two.
    RunFor(0.2);
    EXPECT_EQ("130", CounterText(popup));
    EXPECT_EQ(1, coinUpdates);
    RunFor(1.0);  // every other coin lands too
    EXPECT_EQ(130, Data().Gold());
    EXPECT_EQ(1, coinUpdates);
    EXPECT_EQ(15u, popup.PooledCoins());
}

TEST_F(PopupWinTest, AFullBarIsStoredAsStartedOverWhileItShowsFull) {
    // The win adds 0.2, so 0.8 just reaches a full bar, while the other two are already full. All
    // three must be stored as 0.
    for (float before : {0.8f, 1.0f, 2.4f}) {  // 1.0 and above: saves left by older builds
        SCOPED_TRACE(before);
        Data().SetScoreReward(before);
        PopupWin& popup = OpenAfterWin(5);
        EXPECT_FLOAT_EQ(0.0f, Data().ScoreReward());
        RunFor(0.2);
        EXPECT_TRUE(IsOnTop(5));
        RunFor(1.0);
        EXPECT_TRUE(IsOnTop(9));  // the skin offer still comes
        EXPECT_NEAR(1.0f, popup.LoadingReward()->FillAmount(), 1e-3f);
        // The first call closes the skin offer, the second the win popup beneath it.
        Stack().CloseUI();
        Stack().CloseUI();
        Frames(1);
    }
}

TEST_F(PopupWinTest, ShownAgainAfterAFullScreenItPaysNothingMore) {
    OpenAfterWin(5);
    RunFor(2.0);
    ASSERT_EQ(120, Data().Gold());
    Manager().OpenUI(Stack().ScreenFrom(13), 13);  // a full screen over it
    Frames(1);
    // Closing the full screen shows the win popup again, which must not repeat its payout or its
    // coin update.
    Stack().CloseUI();
    RunFor(2.0);
    EXPECT_TRUE(PopupWin::Instance()->Object().ActiveSelf());
    EXPECT_EQ(120, Data().Gold());
    EXPECT_EQ(1, coinUpdates);
}

TEST_F(PopupWinTest, LeavingBeforeTheCoinsFlyStillPaysTheWinOnce) {
    PopupWin& popup = OpenAfterWin(5);
    // At 0.2 s the coins have not taken off, yet the 20 coins are already stored. The update event
    // still has to come once after leaving.
    RunFor(0.2);
    Press(popup.Object(), "BackGame");
    EXPECT_EQ(120, Data().Gold());
    RunFor(2.0);
    EXPECT_EQ(120, Data().Gold());
    EXPECT_EQ(1, coinUpdates);

    // The next win pays again.
    Manager().OpenUIGamePlay();
    OpenAfterWin(13);
    RunFor(2.0);
    EXPECT_EQ(140, Data().Gold());
}

TEST_F(PopupWinTest, ExtraCoinsPayFiftyOnceAndMoveOn) {
    PopupWin& popup = OpenAfterWin(5);
    RunFor(2.0);
    ASSERT_EQ(120, Data().Gold());
    popup.OnGetX3CoinRewardClosedAds(false);
    RunFor(2.0);
    EXPECT_EQ(120, Data().Gold());
    EXPECT_TRUE(popup.Object().ActiveSelf());

    popup.OnGetX3CoinRewardClosedAds(true);
    // The extra 50 coins are in by 1.4 s, with the popup still open; it closes between here and
    // 1.6 s.
    RunFor(1.4);
    EXPECT_EQ(170, Data().Gold());
    EXPECT_TRUE(popup.Object().ActiveSelf());
    RunFor(0.2);  // 1.5 s after the flight started
    EXPECT_FALSE(popup.Object().ActiveSelf());
    EXPECT_EQ(170, Data().Gold());
    EXPECT_EQ(2, coinUpdates);
}

TEST_F(PopupWinTest, ExtraCoinsBeforeTheWinLandedPayBoth) {
    PopupWin& popup = OpenAfterWin(12);
    // The coins of the win are still waiting at this point. Both sums must arrive: 100 + 20 + 50 =
    // 170.
    RunFor(0.1);
    popup.OnGetX3CoinRewardClosedAds(true);
    RunFor(1.0);
    EXPECT_EQ(170, Data().Gold());
}

TEST_F(PopupWinTest, EveryCountedWinFillsTheBarByAFifth) {
    Data().SetScoreReward(0.4f);
    PopupWin& popup = OpenAfterWin(5);
    EXPECT_NEAR(0.6f, Data().ScoreReward(), 1e-5f);
    RunFor(1.2);
    EXPECT_NEAR(0.6f, popup.LoadingReward()->FillAmount(), 1e-3f);
}

TEST_F(PopupWinTest, AfterLevelFourTheBarShowsHalfWhateverTheProgress) {
    // With the win's fifth this would be a full bar, so the half shown cannot come from the saved
    // progress.
    Data().SetScoreReward(0.8f);
    PopupWin& popup = OpenAfterWin(4);
    RunFor(1.2);
    EXPECT_NEAR(0.5f, popup.LoadingReward()->FillAmount(), 1e-3f);
}

TEST_F(PopupWinTest, TheBarShowsOnlyAfterNormalLevelsFromFourOn) {
    struct Case {
        const char* name;
        int level;
        bool mode;
        bool bonus;
        bool shown;
    };
    for (Case c : {Case{"level 3", 3, false, false, false},
                   {"level 5", 5, false, false, true},
                   {"mode", 5, true, false, false},
                   {"bonus", 5, false, true, false}}) {
        SCOPED_TRACE(c.name);
        manager->isPlayMode = c.mode;
        manager->isPlayBonus = c.bonus;
        PopupWin& popup = OpenAfterWin(c.level, false);
        Frames(4);
        // The bar's parent is what gets hidden, so the fill image's own active flag would not
        // tell.
        EXPECT_EQ(c.shown, popup.LoadingReward()->Object().Parent()->ActiveSelf());
        Stack().CloseUI();
    }
}

TEST_F(PopupWinTest, FollowUpPopupsOpenAfterTheirWaits) {
    struct Case {
        const char* name;
        int level;
        // Runs after the common reset and before the popup opens, to set up what the row needs.
        std::function<void()> before;
        float wait;
        int opens;  // -1: none
    };
    // Level 7 with a full bar shows the precedence: the skin offer would come at 0.25 s, but at
    // 0.45 s the win popup is still on top, and the maze follows at 0.5 s.
    const Case cases[] = {
        {"full bar offers a skin", 5, [this] { Data().SetScoreReward(0.8f); }, 0.25f, 9},
        {"bonus level every third level", 9, [] {}, 1.0f, 7},
        {"a picked-up chest", 5, [this] { manager->isOpenChest = true; }, 0.25f, 15},
        {"level 7 suggests the maze", 7, [] {}, 0.5f, 8},
        {"level 7 with a full bar offers no skin", 7, [this] { Data().SetScoreReward(0.8f); }, 0.5f, 8},
        {"a plain level", 5, [] {}, 1.5f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one saved state, so progress and the chest flag left by the row before must
        // be cleared.
        Data().SetScoreReward(0.0f);
        manager->isOpenChest = false;
        c.before();
        OpenAfterWin(c.level);
        // Looks 0.05 s either side of the wait: for 0.25 s, the win popup is on top at 0.2 s and
        // the offer at 0.3 s.
        RunFor(c.wait - 0.05f);
        EXPECT_TRUE(IsOnTop(5));
        RunFor(0.1f);
        if (c.opens < 0) {
            EXPECT_TRUE(IsOnTop(5));
        } else {
            EXPECT_TRUE(IsOnTop(c.opens));
            Stack().CloseUI();
        }
        // Opening the chest offer uses up the flag, or the next win would offer the chest again.
        EXPECT_FALSE(manager->isOpenChest);
        Stack().CloseUI();
        Frames(1);
    }
}

TEST_F(PopupWinTest, BonusOfferStartsTheBonusSeriesOverAfterTwelve) {
    // The bonus series has twelve levels, so a saved 13 is past its end and opening the popup
    // takes it back to 1.
    engine::PlayerPrefs::SetInt("data_level_bonus", 13);
    PopupWin& popup = OpenAfterWin(9);
    EXPECT_EQ(1, manager->CurrentLevelBonus());
    // Next is locked while the bonus offer is pending, so the player cannot leave before it opens
    // at 1 s.
    EXPECT_FALSE(popup.BtnNext()->Interactable());
    RunFor(1.1);
    EXPECT_TRUE(popup.BtnNext()->Interactable());
}

TEST_F(PopupWinTest, PortraitsWearThePlayersSkins) {
    struct Case {
        const char* men;
        const char* girl;
        bool hand;
        const char* manSkin;
        const char* girlSkin;
    };
    // An empty man's skin and the basic one both give NewSkin, other names are worn as saved, and
    // default brings the hand. The empty manSkin in the first row is not compared, as the man is
    // hidden there.
    for (Case c : {Case{"default", "Skin/2_Girl", true, "", "Skin/2_Girl"},
                   {"", "", false, "NewSkin", "NewSkin"},
                   {"Skin/0_Basic", "Skin/0_Basic", false, "NewSkin", "NewSkin"},
                   {"Skin/3_Men", "", false, "Skin/3_Men", "NewSkin"}}) {
        SCOPED_TRACE(c.men);
        Data().SetMenSkin(c.men);
        Data().SetGirlSkin(c.girl);
        OpenAfterWin(5, false);
        Frames(4);
        engine::SkeletonAnimation* boy = Portrait("Boy");
        engine::SkeletonAnimation* hand = Portrait("Hand");
        ASSERT_TRUE(boy && hand);
        EXPECT_EQ(!c.hand, boy->Object().ActiveSelf());
        EXPECT_EQ(c.hand, hand->Object().ActiveSelf());
        if (c.hand) {
            EXPECT_EQ("Die", hand->State()->CurrentName(0));
        } else {
            EXPECT_EQ(c.manSkin, boy->GetSkeleton()->SkinName());
        }
        EXPECT_EQ(c.girlSkin, Portrait("Girl")->GetSkeleton()->SkinName());
        Stack().CloseUI();
        Frames(1);
    }
}

TEST_F(PopupWinTest, NextAfterTheLastTimedLevelGoesBackToTheNormalSeries) {
    manager->isPlayMode = true;
    PopupWin& popup = OpenAfterWin(10, false);
    RunFor(2.0);
    popup.NextGame();
    // Level 10 is the last timed one. Progress still moves on to 11, and the timed flag is dropped
    // so that play continues in the normal series.
    EXPECT_EQ(11, Data().GetDataLevelGameMode());
    EXPECT_FALSE(manager->isPlayMode);
    EXPECT_FALSE(popup.Object().ActiveSelf());
}

}  // namespace
