// The bonus and maze offers and the chest reward stacked on the win popup,
// and the world map opened from home.

#include <gtest/gtest.h>

#include <string>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/GameCatalogs.h"
#include "data/ShopDataSO.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "ui/popups/PopupBonusLevel.h"
#include "ui/popups/PopupCongratulationBonus.h"
#include "ui/popups/PopupSuggestSpecial.h"
#include "ui/popups/PopupWin.h"
#include "ui/popups/internal/ItemLevel.h"
#include "ui/popups/internal/PopupWorldMap.h"
#include "ui/screens/ScreensFixture.h"

namespace {

// Win puts the level into the controller, opens the win popup and emits the reward event; game
// time then brings a second popup on top of it. Which one depends on the state set beforehand:
// level 9 leads to the bonus offer, level 7 to the special offer, and isOpenChest to the chest.
// The tests press buttons by name, then check the top of the stack and the player record. The
// catalogs are loaded before the gameplay screen opens and cleared with the fixture. WorldMapTest
// reuses this set-up but leaves for the home screen first.
class BonusAndMapTest : public ScreensFixture {
protected:
    BonusAndMapTest() {
        GameCatalogs::LoadAll(LOOLINE_CONTENT_DIR);
        Manager().OpenUIGamePlay();
        Frames(1);
    }
    ~BonusAndMapTest() override { GameCatalogs::Clear(); }

    void Win(int level) {
        Controller().currentLevelNumber = level;
        Manager().OpenUIDialogWithMrec(PopupWin::Instance(), 5);
        EventManager::EmitEvent(EventConstants::INCREASE_REWARD_UNLOCK);
    }
    // A null screen does not count as on top, so a popup that was not created fails the check even
    // if the stack's top is null too.
    bool OnTop(const UIGameCtrl<>* screen) { return screen && Stack().Top() == screen; }
    // Marks the skins and toilets of the reward-and-coin lists as unlocked, which leaves the chest
    // no item to give and makes it pay coins.
    void OwnEverything() {
        for (const ShopData& skin :
             *GameCatalogs::Shop().GetDataSkinByUnlockRewardAndCoin(EquipmentType::SKIN)) {
            Data().SetSkinItemUnlocked(skin.id);
        }
        for (const ShopData& toilet :
             *GameCatalogs::Shop().GetDataToiletByUnlockRewardAndCoin(EquipmentType::TOILET)) {
            Data().SetToiletItemUnlocked(toilet.id);
        }
    }
};

TEST_F(BonusAndMapTest, TheBonusOfferPlaysTheStoredBonusLevelOnlyAfterAWatchedAdvert) {
    Win(9);
    RunFor(1.05);
    PopupBonusLevel* offer = PopupBonusLevel::Instance();
    ASSERT_TRUE(OnTop(offer));
    // The offer opens about 1 s after the win. At 1.05 + 1.9 = 2.95 s the button is still hidden,
    // and at 3.05 s its two seconds are over.
    RunFor(1.9);
    EXPECT_FALSE(offer->MissItShown());
    RunFor(0.1);
    EXPECT_TRUE(offer->MissItShown()) << "2 s after it opened";

    // False reports an advert that was closed early: the offer stays open and no bonus level
    // starts.
    offer->OnPlayBonusRewardClosedAds(false);
    EXPECT_TRUE(OnTop(offer));
    EXPECT_FALSE(manager->isPlayBonus);

    // An advert has to be loaded before the press, since the button starts the level only by way
    // of a watched one.
    LoadRewarded();
    Press(offer->Object(), "ShowPlayAds");
    RunFor(0.5);
    EXPECT_TRUE(manager->isPlayBonus);
    EXPECT_EQ(Stack().GamePlayScreen(), Stack().Top()) << "the offer and the win popup closed";
}

TEST_F(BonusAndMapTest, MissingAnOfferGoesBackToTheWinPopup) {
    Win(7);
    RunFor(0.55);
    PopupSuggestSpecial* offer = PopupSuggestSpecial::Instance();
    ASSERT_TRUE(OnTop(offer));
    RunFor(2.0);
    Press(offer->Object(), "BackGame");
    EXPECT_TRUE(OnTop(PopupWin::Instance()));
    EXPECT_FALSE(manager->isPlayMode);
}

TEST_F(BonusAndMapTest, TheMazeOfferOpensTheMazeAndPlaysItFree) {
    // With this flag set the offer needs no advert, so PlayNow is pressed without LoadRewarded.
    // Accepting uses the flag up.
    Data().SetIsOpenMazeMode(true);
    Win(7);
    RunFor(0.55);
    PopupSuggestSpecial* offer = PopupSuggestSpecial::Instance();
    ASSERT_TRUE(OnTop(offer));
    Press(offer->Object(), "PlayNow");
    EXPECT_FALSE(Data().IsOpenMazeMode());
    EXPECT_TRUE(manager->isPlayMode);
    EXPECT_EQ(Stack().GamePlayScreen(), Stack().Top());
}

TEST_F(BonusAndMapTest, AChestWithEverythingOwnedPaysFiftyCoinsWhenTheFirstLands) {
    OwnEverything();
    Data().SetGold(100);
    for (int opening = 0; opening < 4; ++opening) {  // whatever the draw
        SCOPED_TRACE(opening);
        manager->isOpenChest = true;
        Win(5);
        RunFor(0.3);
        PopupCongratulationBonus* chest = PopupCongratulationBonus::Instance();
        ASSERT_TRUE(OnTop(chest));
        EXPECT_TRUE(chest->IsCoinReward());
        // Read anew in each round, because the gold carries over: 100 becomes 150, 200, 250 and
        // finally 300.
        const int before = Data().Gold();
        Press(chest->Object(), "Collect");
        EXPECT_TRUE(OnTop(PopupWin::Instance())) << "back to the win popup";
        EXPECT_EQ(before + 50, Data().Gold()) << "stored at once, shown when the first coin lands";
        // Gives the flying coins time to land; the second check shows that landing does not pay
        // the 50 again.
        RunFor(1.5);
        EXPECT_EQ(before + 50, Data().Gold());
        Stack().CloseUI();
        RunFor(0.1);
    }
}

TEST_F(BonusAndMapTest, AChestItemIsGrantedAndEquippedByCollectAndNotByClose) {
    bool sawSkin = false;
    bool sawToilet = false;
    // Tries up to 39 seeds and stops once both kinds have been drawn. The first toilet is closed
    // and the first skin collected, so both ways out are covered.
    for (std::uint64_t seed = 1; seed < 40 && !(sawSkin && sawToilet); ++seed) {
        manager->isOpenChest = true;
        PopupCongratulationBonus* chest = PopupCongratulationBonus::Instance();
        // The seed must be set before Win, as the item is drawn when the chest opens. In the first
        // round the popup may not exist yet, and that draw goes unseeded.
        if (chest)
            chest->SeedRandom(seed);
        Win(5);
        RunFor(0.3);
        chest = PopupCongratulationBonus::Instance();
        ASSERT_TRUE(OnTop(chest));
        if (chest->DrawnToilet() && !sawToilet) {
            sawToilet = true;
            // Copied before the press, so the id stays readable whatever closing does to the drawn
            // item.
            const ShopData toilet = *chest->DrawnToilet();
            Press(chest->Object(), "BackGame");
            EXPECT_FALSE(Data().IsToiletItemUnlocked(toilet.id)) << "closing grants nothing";
        } else if (chest->DrawnSkin() && !sawSkin) {
            sawSkin = true;
            const ShopData skin = *chest->DrawnSkin();
            Press(chest->Object(), "Collect");
            EXPECT_TRUE(Data().IsSkinItemUnlocked(skin.id));
            const bool girl = skin.genderType == ItemGenderType::GIRL;
            EXPECT_EQ(skin.name, girl ? Data().GirlSkin() : Data().MenSkin());
            // The choice is stored as the id minus one, under a slot for each gender: a man's skin
            // with id 5 is stored as "4" in itemSkin1.
            EXPECT_EQ(std::to_string(skin.id - 1),
                      Data().GetChooseItemPrefix(girl ? "itemSkin2" : "itemSkin1"));
        } else {
            // Further draws of a kind already seen are closed, not collected, so they stay
            // available to later rounds.
            Press(chest->Object(), "BackGame");
        }
        Stack().CloseUI();
        RunFor(0.1);
    }
    EXPECT_TRUE(sawSkin && sawToilet);
}

TEST_F(BonusAndMapTest, AChestGirlToiletIsStoredUnderItsSlot) {
    OwnEverything();
    const ShopData* girl = nullptr;
    for (const ShopData& t :
         *GameCatalogs::Shop().GetDataToiletByUnlockRewardAndCoin(EquipmentType::TOILET)) {
        if (t.genderType == ItemGenderType::GIRL)
            girl = &t;
    }
    ASSERT_NE(nullptr, girl);
    const ShopData wanted = *girl;
    // Everything was owned, so removing this one unlock record leaves the wanted toilet as the
    // only item still to be won. The loop then opens chests until it is drawn, at most 199 times.
    engine::PlayerPrefs::DeleteKey("submit_toilet" + std::to_string(wanted.id));
    for (std::uint64_t seed = 1; seed < 200 && !Data().IsToiletItemUnlocked(wanted.id); ++seed) {
        manager->isOpenChest = true;
        if (auto* chest = PopupCongratulationBonus::Instance())
            chest->SeedRandom(seed);
        Win(5);
        RunFor(0.3);
        Press(PopupCongratulationBonus::Instance()->Object(), "Collect");
        Stack().CloseUI();
        RunFor(0.1);
    }
    ASSERT_TRUE(Data().IsToiletItemUnlocked(wanted.id));
    EXPECT_EQ(wanted.name, Data().GirlToilet());
    EXPECT_EQ(std::to_string(wanted.id - 1), Data().GetChooseItemPrefix("itemToiet2"));
}

class WorldMapTest : public BonusAndMapTest {
protected:
    PopupWorldMap& OpenFromHome(int reached) {
        // The level is stored before the home screen and the map are opened, so both find it when
        // they set themselves up.
        engine::PlayerPrefs::SetInt("data_level", reached);
        Manager().BackGameHome();
        Frames(1);
        Press(Stack().HomeScreen()->Object(), "OpenPopupWorldMap");
        Frames(2);
        EXPECT_NE(nullptr, PopupWorldMap::Instance());
        return *PopupWorldMap::Instance();
    }
};

TEST_F(WorldMapTest, LevelsUpToTheCurrentOneAreOpenAndAPressStartsThatLevel) {
    PopupWorldMap& map = OpenFromHome(12);
    ASSERT_EQ(90u, map.Buttons().size());
    for (int level = 1; level <= 90; ++level) {
        // The bound is inclusive: with 12 reached, levels 1 to 12 are open and 13 to 90 are
        // locked.
        EXPECT_EQ(level <= 12, map.Button(level)->IsOpen()) << level;
    }
    // The handler is called directly, so the button need not be scrolled into view. Level 13 is
    // the first locked one, right at the bound.
    map.Button(13)->PlayGameToLevel();
    EXPECT_TRUE(OnTop(&map)) << "a locked level ignores the press";

    map.Button(5)->PlayGameToLevel();
    EXPECT_EQ(Stack().GamePlayScreen(), Stack().Top());
    EXPECT_TRUE(Controller().isChoosingLevel);
    EXPECT_EQ(5, Controller().LevelPicker);
    EXPECT_EQ(12, Data().GetDataLevelGame()) << "the counter stays where the player is";
}

TEST_F(WorldMapTest, TheMapOpensWithTheCurrentLevelInView) {
    // The first, a middle and the last level cover both ends of the scroll range as well as a
    // position between them.
    for (int reached : {1, 47, 90}) {
        SCOPED_TRACE(reached);
        PopupWorldMap& map = OpenFromHome(reached);
        auto* scroll = map.Object().GetComponentInChildren<engine::ScrollView>();
        ASSERT_NE(nullptr, scroll);
        const engine::Rect view = scroll->ViewportRect();
        const engine::Rect button =
            map.Button(reached)->Object().GetComponent<engine::RectTransform>()->CanvasRect();
        // Both rectangles are compared by their vertical edges, so the whole height of the button
        // must be inside the viewport, not just a part.
        EXPECT_GE(button.y, view.y);
        EXPECT_LE(button.y + button.h, view.y + view.h);
        // Closes the map so that the next round opens it afresh from home with its own level.
        Press(map.Object(), "BackGame");
        Frames(1);
    }
}

}  // namespace
