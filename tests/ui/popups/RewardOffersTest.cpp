// The offers that hand out skins and toilets, through the flow that opens
// them: the win popup's full bar, the start of levels 3, 8, 13, ..., and the
// rewarded adverts of their buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "KorbaltFoundation/ads/KBTData.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/GameCatalogs.h"
#include "data/ShopDataSO.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/storage/PlayerPrefs.h"
#include "level/LevelLoader.h"
#include "ui/popups/PopupChooseToilet.h"
#include "ui/popups/PopupChooseUnlockSkin.h"
#include "ui/popups/PopupUnlockNewItem.h"
#include "ui/popups/PopupWin.h"
#include "ui/screens/ScreensFixture.h"

namespace {

// Shared start for the offer tests: the real catalogs are loaded, the gameplay screen is on the
// stack, and six skin and toilet events are counted by name. Counts run on for the whole test, so
// a test that loops over cases has to clear them itself.
class RewardOffersTest : public ScreensFixture {
protected:
    RewardOffersTest() {
        GameCatalogs::LoadAll(LOOLINE_CONTENT_DIR);
        Manager().OpenUIGamePlay();
        Frames(1);
        for (std::string_view event :
             {EventConstants::ACTIVE_SKIN_SHOP1, EventConstants::ACTIVE_SKIN_SHOP2,
              EventConstants::CHANGE_SKIN_CHARACTER, EventConstants::CHANGE_TOILET_SKIN,
              EventConstants::ACTIVE_TOILET_SKIN_SHOP1, EventConstants::ACTIVE_TOILET_SKIN_SHOP2}) {
            // `event` is captured by value because the callback outlives this loop. The base
            // destructor resets the event manager before it runs its last frame, so no callback
            // touches `events` after the map is gone.
            EventManager::StartListening(
                event, EventCallback(this, [this, event] { ++events[std::string(event)]; }));
        }
    }
    // The catalogs are global, so what one test loaded would otherwise still be there for the
    // next.
    ~RewardOffersTest() override { GameCatalogs::Clear(); }

    // Level `level` starts as the player reaches it.
    void StartLevel(int level) {
        // The level number is stored before the start so that the flow opens this level. The two
        // frames afterwards give the offer time to reach the top of the stack, where the tests
        // look for it at once.
        engine::PlayerPrefs::SetInt("data_level", level);
        LevelLoader::StartGamePlay();
        Frames(2);
    }
    // A win that fills the bar: the skin offer comes 0.25 s later.
    PopupUnlockNewItem& WinWithFullBar(int level) {
        // The bar starts at 0.8 so that the single increase event below is enough to bring the
        // offer.
        Data().SetScoreReward(0.8f);
        Controller().currentLevelNumber = level;
        Manager().OpenUIDialogWithMrec(PopupWin::Instance(), 5);
        EventManager::EmitEvent(EventConstants::INCREASE_REWARD_UNLOCK);
        // 0.3 s is 18 frames and the offer comes after 15, so it has been open for about 0.05 s
        // when the caller gets it. The timing of the lose-it test counts on that.
        RunFor(0.3);
        EXPECT_NE(nullptr, PopupUnlockNewItem::Instance());
        return *PopupUnlockNewItem::Instance();
    }
    // The player presses `command` and watches the video to its end.
    void Watch(engine::GameObject& screen, const std::string& command) {
        // The video has to be loaded before the press. This fixture's videos count as watched
        // after zero seconds, so the half second after the press is there for the closing
        // callback, the grant and the popups that close.
        LoadRewarded();
        Press(screen, command);
        RunFor(0.5);
    }
    // A popup that was never created is null and counts as not on top, so the check fails instead
    // of crashing.
    bool OnTop(const UIGameCtrl<>* screen) { return screen && Stack().Top() == screen; }
    // Looks at the whole parent chain, so a portrait under a hidden panel counts as hidden even if
    // it is active itself.
    static bool Shown(const engine::SkeletonAnimation* portrait) {
        return portrait && portrait->Object().ActiveInHierarchy();
    }
    // Gives an empty string when the portrait or its skeleton is missing, which then shows up as a
    // plain mismatch in the comparison.
    static std::string SkinOf(const engine::SkeletonAnimation* portrait) {
        return portrait && portrait->GetSkeleton() ? portrait->GetSkeleton()->SkinName() : "";
    }
    // Both skin popups have a portrait named "Men", so the name alone is not enough: the walk up
    // the parents keeps only the one that belongs to `screen`. Inactive objects are searched too,
    // and null means no match.
    engine::SkeletonAnimation* Portrait(engine::GameObject& screen, const std::string& name) {
        for (auto* portrait : world.FindObjectsOfType<engine::SkeletonAnimation>(true)) {
            if (portrait->Object().Name() != name)
                continue;
            for (engine::GameObject* o = &portrait->Object(); o; o = o->Parent()) {
                if (o == &screen)
                    return portrait;
            }
        }
        return nullptr;
    }

    // Keyed by the event's text. Looking up a name that was never counted gives 0, so a misspelt
    // key would let an "expected 0" check pass unnoticed.
    std::map<std::string, int> events;
};

// Even positions are the man's and odd ones the girl's. Position 4 gives picture 4 / 2 + 1 = 3,
// "Skin/3_Men", and id 4 + 3 = 7; position 5 gives "Skin/3_Girl" and id 8.
TEST_F(RewardOffersTest, AFullBarOffersTheNextSkinAndClaimingItEquipsItAndMovesOn) {
    struct Case {
        int position;
        const char* portrait;  // shown; the other one hidden
        const char* skin;
        int id;
        const char* slot;
        const char* event;
    };
    // Reward skins alternate man, girl in catalog order: ids 3, 4, 5, ...
    for (Case c : {Case{4, "Men", "Skin/3_Men", 7, "itemSkin1", "activeSkinShop1"},
                   {5, "Girl", "Skin/3_Girl", 8, "itemSkin2", "activeSkinShop2"}}) {
        SCOPED_TRACE(c.position);
        RunFor(5.0);  // the game manager takes one move on per 5 s
        // Cleared after the wait, so that neither the previous case nor the wait itself adds to
        // the exact counts below.
        events.clear();
        Data().SetUnlockSkinReward(c.position);
        PopupUnlockNewItem& offer = WinWithFullBar(5);
        ASSERT_TRUE(OnTop(&offer));
        EXPECT_TRUE(Shown(Portrait(offer.Object(), c.portrait)));
        EXPECT_FALSE(Shown(Portrait(offer.Object(), c.portrait == std::string("Men") ? "Girl" : "Men")));
        EXPECT_EQ(c.skin, SkinOf(Portrait(offer.Object(), c.portrait)));

        Watch(offer.Object(), "ShowClaimAds");
        EXPECT_TRUE(Data().IsSkinItemUnlocked(c.id));
        // The slot stores one less than the item's id: id 7 is kept as "6".
        EXPECT_EQ(std::to_string(c.id - 1), Data().GetChooseItemPrefix(c.slot));
        EXPECT_EQ(c.skin, c.position % 2 ? Data().GirlSkin() : Data().MenSkin());
        EXPECT_EQ(c.position + 1, Data().UnlockSkinReward());
        EXPECT_EQ(1, events[c.event]);
        EXPECT_EQ(0, events["CHANGE_SKIN_CHARACTER"]) << "the next level wears it";
        EXPECT_EQ(Stack().GamePlayScreen(), Stack().Top())
            << "both popups closed, the next level is on; top: " << Stack().Top()->Object().Name();
    }
}

// Declining still uses up the offer: the position goes from 5 to 6, while id 8 stays locked and
// nobody's skin changes.
TEST_F(RewardOffersTest, LoseItShowsAfterTwoSecondsAndDeclinesWithoutUnlocking) {
    Data().SetUnlockSkinReward(5);
    PopupUnlockNewItem& offer = WinWithFullBar(5);
    engine::Button* loseIt = ButtonFor(offer.Object(), "BackGame");
    ASSERT_NE(nullptr, loseIt);
    RunFor(1.9);  // 1.95 s after it opened
    EXPECT_FALSE(loseIt->Object().ActiveSelf());
    // This brings the offer to about 2.05 s, just past the two seconds.
    RunFor(0.1);
    EXPECT_TRUE(loseIt->Object().ActiveSelf());
    loseIt->Click();
    EXPECT_EQ(6, Data().UnlockSkinReward());
    EXPECT_FALSE(Data().IsSkinItemUnlocked(8));
    EXPECT_TRUE(OnTop(PopupWin::Instance())) << "back to the win popup";
    EXPECT_TRUE(Data().GirlSkin().empty());
}

TEST_F(RewardOffersTest, AnUnfinishedAdvertGrantsNothingAndThePositionCyclesAtTheEnd) {
    Data().SetUnlockSkinReward(17);
    PopupUnlockNewItem& offer = WinWithFullBar(5);
    EXPECT_EQ(0, Data().UnlockSkinReward()) << "17 starts over on the first frame";
    // The closing handler is called directly, so no advert has to be loaded. The half second that
    // follows would reveal a grant that arrives late.
    offer.OnClaimRewardClosedAds(false);  // the video closed without its reward
    RunFor(0.5);
    EXPECT_TRUE(OnTop(&offer));
    EXPECT_EQ("", Data().GirlSkin());
    EXPECT_EQ("", Data().MenSkin());
}

TEST_F(RewardOffersTest, APositionPastTheListIsNeverReadAndGrantsNothing) {
    Data().SetUnlockSkinReward(16);  // 18 reward skins: 16 is the last but one
    GameCatalogs::Clear();           // an empty catalog: every position is past the end
    PopupUnlockNewItem& offer = WinWithFullBar(5);
    // Called without any advert, so the empty catalog is the only thing that can stop the grant.
    offer.PlayNow();
    EXPECT_EQ("", Data().MenSkin());
    EXPECT_EQ("", Data().GirlSkin());
}

// Position 0 is the man's first reward skin, id 3, stored in the slot as "2". Unlike a claim from
// the win popup, this one must send the character change once, because the level it dresses is
// already running, and it must leave the level number alone.
TEST_F(RewardOffersTest, TheLevelStartSkinOfferReskinsTheRunningLevel) {
    Data().SetUnlockSkinReward(0);
    StartLevel(3);
    PopupChooseUnlockSkin* offer = PopupChooseUnlockSkin::Instance();
    ASSERT_NE(nullptr, offer);
    ASSERT_TRUE(OnTop(offer)) << "level 3 always offers a skin";
    EXPECT_EQ("Skin/1_Men", SkinOf(Portrait(offer->Object(), "Men")));
    Watch(offer->Object(), "ShowClaimAds");
    EXPECT_EQ("Skin/1_Men", Data().MenSkin());
    EXPECT_TRUE(Data().IsSkinItemUnlocked(3));
    EXPECT_EQ("2", Data().GetChooseItemPrefix("itemSkin1"));
    EXPECT_EQ(1, events["CHANGE_SKIN_CHARACTER"]);
    EXPECT_EQ(1, Data().UnlockSkinReward());
    EXPECT_EQ(Stack().GamePlayScreen(), Stack().Top()) << "back to the running level";
    EXPECT_EQ(3, Data().GetDataLevelGame());
}

TEST_F(RewardOffersTest, TheToiletOfferTicksAnOwnedSlotAndClosesAfterTheOther) {
    // Index 1 makes the level start choose the toilet offer instead of the skin offer.
    Data().SetIndexShowChooseSkinOrToilet(1);
    Data().SetToiletItemUnlocked(1);  // the man's first reward toilet
    StartLevel(8);
    PopupChooseToilet* offer = PopupChooseToilet::Instance();
    ASSERT_NE(nullptr, offer);
    ASSERT_TRUE(OnTop(offer));
    // The owned toilet is ticked as the popup opens, so claiming the second slot completes the
    // pair. That closes the popup and moves both positions from 0 to 1.
    EXPECT_TRUE(offer->IsSlotDone(1));
    EXPECT_FALSE(offer->IsSlotDone(2));
    Watch(offer->Object(), "ShowChooseToilet2Ads");
    EXPECT_TRUE(Data().IsToiletItemUnlocked(2));
    EXPECT_EQ("Toilet_Girl_1", Data().GirlToilet());
    EXPECT_EQ("1", Data().GetChooseItemPrefix("itemToiet2"));
    EXPECT_EQ(1, events["changeToiletSkin"]);
    EXPECT_EQ(1, events["activeToiletSkin2"]);
    EXPECT_EQ(1, Data().UnlockToiletReward1());
    EXPECT_EQ(1, Data().UnlockToiletReward2());
    EXPECT_EQ(Stack().GamePlayScreen(), Stack().Top());
}

TEST_F(RewardOffersTest, BothToiletsOwnedMovesTheOfferToTheNextPair) {
    Data().SetIndexShowChooseSkinOrToilet(1);
    Data().SetToiletItemUnlocked(1);
    Data().SetToiletItemUnlocked(2);
    StartLevel(8);
    PopupChooseToilet* offer = PopupChooseToilet::Instance();
    ASSERT_TRUE(OnTop(offer));
    // The position moved while the popup was opening, before any claim, because there was nothing
    // left to hand out in the first pair.
    EXPECT_EQ(1, Data().UnlockToiletReward1());
    EXPECT_FALSE(offer->IsSlotDone(1)) << "the next pair is on offer";
    Watch(offer->Object(), "ShowChooseToilet1Ads");
    EXPECT_EQ("Toilet_Men_2", Data().MenToilet());
    EXPECT_EQ("4", Data().GetChooseItemPrefix("itemToilet1"));
    EXPECT_TRUE(OnTop(offer)) << "one slot left";
    // The lose-it button needs its two seconds before a press counts.
    RunFor(2.0);
    Press(offer->Object(), "LoseIt");
    EXPECT_EQ(1, Data().UnlockToiletReward1()) << "lose-it moves nothing";
    EXPECT_EQ(Stack().GamePlayScreen(), Stack().Top());
}

}  // namespace

namespace {

// The unlock bar shows the next reward skin's picture: every one has its own.
TEST(RewardSkinPreviews, EveryRewardSkinHasAPictureInTheAtlas) {
    // There is no fixture here, so the test loads and clears the catalogs itself. `skins` points
    // at data handed out by the catalogs, so the clearing has to stay after the loop.
    GameCatalogs::LoadAll(LOOLINE_CONTENT_DIR);
    engine::SpriteAtlas atlas;
    EXPECT_TRUE(atlas.LoadDirectory((std::filesystem::path(LOOLINE_CONTENT_DIR) / "sprites").string()));
    const std::vector<ShopData>* skins =
        GameCatalogs::Shop().GetDataSkinByUnlockRewardAndCoin(EquipmentType::SKIN);
    ASSERT_TRUE(skins);
    // The offer tests above count on this size: positions run from 0 to 17.
    EXPECT_EQ(18u, skins->size());
    for (const ShopData& skin : *skins) {
        EXPECT_FALSE(skin.sprite.empty()) << skin.name;
        EXPECT_TRUE(atlas.Contains(skin.sprite)) << skin.name << ": " << skin.sprite;
    }
    GameCatalogs::Clear();
}

}  // namespace

namespace {

// Adds nothing to its base; it only gives the placement checks a suite name of their own.
class OfferPlacementsTest : public RewardOffersTest {};

// The toilet offer keeps its banner on top and its medium rectangle at the
// bottom, clear of its panel; the skin offers keep theirs at the bottom.
TEST_F(OfferPlacementsTest, BannersAndTheMediumRectangleGoWhereThePanelsLeaveRoom) {
    // The base fixture turns adverts off, so they are turned on before the level starts and the
    // offer asks for its banner.
    engine::PlayerPrefs::SetInt("NoAds", 0);
    auto& ads = *KorbaltFoundation::Ads::AdsMediationController::Instance();
    Data().SetIndexShowChooseSkinOrToilet(1);
    StartLevel(8);
    ASSERT_TRUE(OnTop(PopupChooseToilet::Instance()));
    EXPECT_TRUE(ads.IsBannerShowing());
    EXPECT_EQ(KorbaltFoundation::BannerPosition::Top, ads.LastBannerPosition());
    // Compared with the setting instead of with true, so the test holds whether the rectangle is
    // enabled or not.
    EXPECT_EQ(KorbaltFoundation::Ads::KBTData::MrecEnabled(), ads.IsMrecShowing());
    Press(PopupChooseToilet::Instance()->Object(), "LoseIt");  // not shown yet: nothing happens
    RunFor(2.1);
    Press(PopupChooseToilet::Instance()->Object(), "LoseIt");
    EXPECT_FALSE(ads.IsMrecShowing()) << "closing it takes the rectangle away";

    // Offers come every five levels and the kind alternates: after the toilets of level 8, level
    // 13 offers a skin. The banner was last at the top, so finding it at the bottom shows that
    // this offer placed it again.
    StartLevel(13);
    ASSERT_TRUE(OnTop(PopupChooseUnlockSkin::Instance()));
    EXPECT_TRUE(ads.IsBannerShowing());
    EXPECT_EQ(KorbaltFoundation::BannerPosition::Bottom, ads.LastBannerPosition());
}

}  // namespace
