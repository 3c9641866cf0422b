// The seven-day track on a clock the test moves: claims, the doubling
// advert, the congratulation popup of skin and gift days.

#include <gtest/gtest.h>

#include <vector>

#include "data/GameCatalogs.h"
#include "engine/platform/LocalClock.h"
#include "engine/runtime/Template.h"
#include "engine/ui/UiText.h"
#include "ui/popups/PopupDailyReward.h"
#include "ui/popups/internal/ItemDailyReward.h"
#include "ui/popups/internal/PopupCongratulation.h"
#include "ui/screens/ScreensFixture.h"

namespace {

constexpr int kDay = 24 * 3600;

class DailyRewardTest : public ScreensFixture {
protected:
    DailyRewardTest() {
        GameCatalogs::LoadAll(LOOLINE_CONTENT_DIR);
        UIManagerStack::SetClock([this] { return now_; });
        Data().SetGold(0);
        Manager().BackGameHome();
        Frames(1);
    }
    ~DailyRewardTest() override {
        UIManagerStack::SetClock({});
        GameCatalogs::Clear();
    }

    // The stack opens the track over home from its own template, as at start-up.
    PopupDailyReward& Open() {
        if (!PopupDailyReward::Instance()) {
            resources.Load("UI/DailyReward")->Instantiate(world, Stack().UIParent());
        }
        Stack().OpenDialog(PopupDailyReward::Instance());
        RunFor(3.1);  // the claim buttons show after 3 s
        return *PopupDailyReward::Instance();
    }
    void Later(int seconds) { now_ = engine::LocalClock::AddSeconds(now_, seconds); }
    bool OnTop(const UIGameCtrl<>* screen) { return screen && Stack().Top() == screen; }
    void WatchX2(PopupDailyReward& popup) {
        LoadRewarded();
        Press(popup.Object(), "ShowAdsRewardClaim");
        RunFor(0.3);
    }
    template <typename T>
    std::vector<T*> Under(engine::GameObject& root) {
        std::vector<T*> found;
        for (T* item : world.FindObjectsOfType<T>(true)) {
            for (engine::GameObject* o = &item->Object(); o; o = o->Parent()) {
                if (o == &root) {
                    found.push_back(item);
                    break;
                }
            }
        }
        return found;
    }
    // The day ends with the app: the next launch makes the popup anew.
    void CloseAll() {
        while (Stack().Top() != Stack().HomeScreen()) Stack().CloseUI();
        world.Destroy(PopupDailyReward::Instance()->Object());
        Frames(1);
    }

    engine::LocalDateTime now_{2025, 3, 1, 9, 0, 0};
};

TEST_F(DailyRewardTest, SevenClaimsAcrossTheWeek) {
    // Day 1: a 50-coin day, claimed at once on first start (never claimed before).
    PopupDailyReward* popup = &Open();
    ASSERT_TRUE(popup->ButtonsShown());
    Press(popup->Object(), "ClaimReward");
    EXPECT_EQ(1, Data().ItemDailyRewardSubmit());
    EXPECT_TRUE(Data().IsRewardItemUnlocked(0));
    EXPECT_EQ(50, Data().Gold());
    RunFor(1.0);
    EXPECT_TRUE(OnTop(popup)) << "it closes 1.5 s after the first coin lands";
    RunFor(1.5);
    EXPECT_FALSE(popup->Object().ActiveSelf());

    // 23 h 59 min later nothing is due, for either button.
    Later(kDay - 60);
    popup = &Open();
    Press(popup->Object(), "ClaimReward");
    WatchX2(*popup);
    EXPECT_EQ(1, Data().ItemDailyRewardSubmit());
    EXPECT_EQ(50, Data().Gold());
    CloseAll();

    // 24 h + 1 s after the claim: day 2, 100 coins, doubled by the advert.
    Later(61);
    popup = &Open();
    WatchX2(*popup);
    EXPECT_EQ(2, Data().ItemDailyRewardSubmit());
    EXPECT_EQ(250, Data().Gold());
    EXPECT_FALSE(popup->IsX2Claim());
    RunFor(3.0);
    CloseAll();

    // Day 3: the man's skin. The congratulation shows it and pays nothing;
    // closed without Collect, the day stays to be claimed after another day.
    Later(kDay + 1);
    popup = &Open();
    Press(popup->Object(), "ClaimReward");
    PopupCongratulation* congratulation = PopupCongratulation::Instance();
    ASSERT_TRUE(OnTop(congratulation));
    RunFor(1.5);
    EXPECT_EQ(250, Data().Gold());
    Press(congratulation->Object(), "BackGame");
    EXPECT_EQ(2, Data().ItemDailyRewardSubmit());
    EXPECT_FALSE(Data().IsSkinItemUnlocked(19));
    Press(popup->Object(), "ClaimReward");
    EXPECT_TRUE(OnTop(popup)) << "the claim time was written: nothing is due";
    CloseAll();

    Later(kDay + 1);
    popup = &Open();
    Press(popup->Object(), "ClaimReward");
    Press(congratulation->Object(), "Collect");
    EXPECT_EQ(3, Data().ItemDailyRewardSubmit());
    EXPECT_TRUE(Data().IsSkinItemUnlocked(19));
    EXPECT_TRUE(Data().IsRewardItemUnlocked(2));
    EXPECT_EQ("", Data().MenSkin()) << "unlocked, not equipped";
    CloseAll();

    // Day 4: a gift. 200 coins when the first coin lands, "+400" on the label,
    // and Collect unlocks the gift's toilet.
    Later(kDay + 1);
    popup = &Open();
    Press(popup->Object(), "ClaimReward");
    ASSERT_TRUE(OnTop(congratulation));
    EXPECT_EQ(450, Data().Gold());
    engine::UiText* label = nullptr;
    for (auto* text : Under<engine::UiText>(congratulation->Object())) {
        if (text->Object().Parent()->Name() == "Coins")
            label = text;
    }
    ASSERT_NE(nullptr, label);
    EXPECT_EQ("+400", label->Text());
    Press(congratulation->Object(), "Collect");
    EXPECT_TRUE(Data().IsToiletItemUnlocked(congratulation->IdToilet()));
    EXPECT_EQ(15, congratulation->IdToilet());
    CloseAll();

    // Day 5: 150 coins.
    Later(kDay + 1);
    popup = &Open();
    Press(popup->Object(), "ClaimReward");
    EXPECT_EQ(600, Data().Gold());
    RunFor(3.0);
    CloseAll();

    // Day 6: the girl's skin, doubled: 100 coins with it.
    Later(kDay + 1);
    popup = &Open();
    WatchX2(*popup);
    ASSERT_TRUE(OnTop(congratulation));
    EXPECT_EQ(700, Data().Gold());
    Press(congratulation->Object(), "Collect");
    EXPECT_TRUE(Data().IsSkinItemUnlocked(20));
    CloseAll();

    // Day 7: a gift, doubled: 400.
    Later(kDay + 1);
    popup = &Open();
    WatchX2(*popup);
    EXPECT_EQ(1100, Data().Gold());
    Press(congratulation->Object(), "Collect");
    EXPECT_EQ(7, Data().ItemDailyRewardSubmit());
    for (int day = 0; day < 7; ++day) EXPECT_TRUE(Data().IsRewardItemUnlocked(day)) << day;
}

TEST_F(DailyRewardTest, TilesMarkClaimedDaysAndLightTodayAndEarlierWhenDue) {
    Data().SetItemDailyRewardSubmit(2);
    Data().SetRewardItemUnlocked(0);
    Data().SetRewardItemUnlocked(1);
    Data().SetLastTimeClaimTime(engine::LocalClock::AddSeconds(now_, -kDay - 1));
    PopupDailyReward& popup = Open();
    auto tiles = Under<ItemDailyReward>(popup.Object());
    ASSERT_EQ(7u, tiles.size());
    for (ItemDailyReward* tile : tiles) {
        SCOPED_TRACE(tile->Day());
        EXPECT_EQ(tile->Day() < 2, tile->IsMarkedClaimed());
        EXPECT_EQ(tile->Day() <= 2, tile->IsHighlighted());
    }
}

TEST_F(DailyRewardTest, TheClaimButtonsWaitThreeSecondsOfRealTime) {
    resources.Load("UI/DailyReward")->Instantiate(world, Stack().UIParent());
    PopupDailyReward& popup = *PopupDailyReward::Instance();
    Stack().OpenDialog(&popup);
    world.Time().SetTimeScale(0.0f);  // game time stopped
    RunFor(2.9);
    EXPECT_FALSE(popup.ButtonsShown());
    RunFor(0.2);
    EXPECT_TRUE(popup.ButtonsShown());
    world.Time().SetTimeScale(1.0f);
}

}  // namespace
