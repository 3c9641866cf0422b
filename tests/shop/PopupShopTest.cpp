// The shop through its real template and the UI's pointer path: the tile
// states and their marks, buying with coins and with adverts, choices made
// elsewhere, and the 50-coin reward.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "ShopFixture.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/AnalyticsRecorder.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "shop/ItemSkin.h"
#include "shop/ItemToilet.h"
#include "shop/PopupShop.h"
#include "ui/screens/ItemCoinUI.h"

namespace {

constexpr int kShopTemplate = 1;

enum class Look { Locked, Owned, InUse };

const char* Name(Look look) {
    switch (look) {
        case Look::Locked:
            return "locked";
        case Look::Owned:
            return "owned";
        case Look::InUse:
            return "in use";
    }
    return "?";
}

class PopupShopTest : public ShopFixture {
protected:
    ~PopupShopTest() override { KorbaltFoundation::AppServicesManager::Shutdown(); }

    PopupShop& Open() {
        OpenPopup(kShopTemplate);
        PopupShop* shop = PopupShop::Instance();
        EXPECT_NE(nullptr, shop);
        return *shop;
    }
    template <typename Tile>
    Tile& TileAt(int idItem) {
        for (Tile* tile : world.FindObjectsOfType<Tile>(true)) {
            if (tile->IdItem() == idItem)
                return *tile;
        }
        ADD_FAILURE() << "no tile " << idItem;
        return *world.FindObjectsOfType<Tile>(true).front();
    }
    ItemSkin& Skin(int idItem) { return TileAt<ItemSkin>(idItem); }
    ItemToilet& Toilet(int idItem) { return TileAt<ItemToilet>(idItem); }

    // The finger on the tile's button, the list scrolled to show it first.
    void Press(ItemBaseUI& tile) {
        auto* scroll = PopupShop::Instance()->Object().GetComponentInChildren<engine::ScrollView>(true);
        ASSERT_NE(nullptr, scroll);
        if (auto* grid = tile.Object().Parent()->GetComponent<engine::LayoutGroup>())
            grid->Arrange();
        scroll->ScrollTo(*tile.Object().GetComponent<engine::RectTransform>());
        Tap(tile.BtnUse()->Object());
    }
    void TapCommand(const std::string& command) {
        Tap(ButtonFor(PopupShop::Instance()->Object(), command)->Object());
    }

    static Look LookOf(const ItemBaseUI& tile) {
        if (tile.IsLocked())
            return Look::Locked;
        const bool inUse = tile.TxtBtn()->Text() == ItemBaseUI::kInUse;
        // The three parts of the look always agree.
        EXPECT_EQ(inUse ? tile.LayerItemUsed() : tile.LayerItemUse(), tile.LayerItem()->Sprite())
            << tile.IdItem();
        EXPECT_EQ(inUse ? tile.ImgUsed() : tile.ImgUse(),
                  tile.BtnUse()->Object().GetComponent<engine::UiImage>()->Sprite())
            << tile.IdItem();
        return inUse ? Look::InUse : Look::Owned;
    }
    // The tiles showing in use, by kind.
    template <typename Tile>
    std::vector<int> InUse() {
        std::vector<int> ids;
        for (Tile* tile : world.FindObjectsOfType<Tile>(true)) {
            if (!tile->IsLocked() && tile->TxtBtn()->Text() == ItemBaseUI::kInUse)
                ids.push_back(tile->IdItem());
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    std::string Choice(const char* slot) { return Data().GetChooseItemPrefix(slot); }
    // Adverts that fill (or not), and a player who watches them to the end
    // or closes them at once, long before the reward. The game's ad facade
    // keeps the fixture's network; only its settings change.
    void UseAdverts(bool fill, bool closeEarly) {
        KorbaltFoundation::Ads::LocalAdNetworkConfig config;
        config.fillDelaySeconds = 0;
        config.interstitialCloseCountdownSeconds = 0;
        config.rewardedWatchSeconds = closeEarly ? 30.0 : 0.0;
        config.randomSeed = 7;
        network_->SetConfig(config);
        presenter_->SetCloseEarly(closeEarly);
        if (fill)
            LoadRewarded();
    }
    // What the shop's coin counter shows.
    static std::string CounterText() {
        auto* counter = PopupShop::Instance()->Object().GetComponentInChildren<ItemCoinUI>(true);
        auto* label = counter ? counter->Object().GetComponentInChildren<engine::UiText>(true) : nullptr;
        return label ? label->Text() : "";
    }
    // Lets an advert run to its end and its coins land.
    void Settle(double seconds = 2.0) { RunFor(seconds); }
};

#define EXPECT_LOOK(expected, tile) \
    EXPECT_STREQ(Name(expected), Name(LookOf(tile))) << "tile " << (tile).IdItem()

TEST_F(PopupShopTest, TheFirstOpeningStoresTheDefaultChoicesAndShowsThoseTilesInUse) {
    Open();
    EXPECT_EQ("0", Choice("itemSkin1"));
    EXPECT_EQ("1", Choice("itemSkin2"));
    EXPECT_EQ("2", Choice("itemToilet1"));
    EXPECT_EQ("3", Choice("itemToiet2"));
    EXPECT_EQ((std::vector<int>{0, 1}), InUse<ItemSkin>());
    EXPECT_EQ((std::vector<int>{2, 3}), InUse<ItemToilet>());
    EXPECT_TRUE(PopupShop::Instance()->IsSkinTabOpen());
    EXPECT_LOOK(Look::Locked, Skin(2));  // by advert
    EXPECT_LOOK(Look::Locked, Skin(4));  // for coins
    EXPECT_EQ("IconVideo", Skin(2).IconUnlock()->Sprite());
    EXPECT_EQ("Coin", Skin(4).IconUnlock()->Sprite());
    EXPECT_EQ("500", Skin(4).TxtUnlock()->Text());
    EXPECT_EQ("Skin/2_Men", Skin(4).NameItem());
    EXPECT_TRUE(Skin(4).MenPreview()->Object().ActiveSelf());
    EXPECT_FALSE(Skin(5).MenPreview()->Object().ActiveSelf()) << "a girl's skin shows the girl";
    EXPECT_TRUE(Skin(5).GirlPreview()->Object().ActiveSelf());
    TapCommand("OpenShopToilets");
    EXPECT_EQ("Toilet_Men_8", Toilet(16).Image()->Sprite());
    EXPECT_EQ((std::vector<int>{2, 3}), InUse<ItemToilet>());
}

// Buying leaves the previous item in use; the second press equips it, for
// its own gender and kind only. An exact balance buys and leaves nothing.
TEST_F(PopupShopTest, ACoinPurchaseOwnsTheItemAndTheSecondPressEquipsItForItsGenderOnly) {
    AnalyticsRecorder& analytics = AnalyticsRecorder::Install(world);
    Data().SetGold(500);
    Open();
    ItemSkin& bought = Skin(4);
    Press(bought);
    EXPECT_LOOK(Look::Owned, bought);
    EXPECT_EQ(0, Data().Gold());
    EXPECT_TRUE(Data().IsSkinItemUnlocked(5));
    EXPECT_EQ(1, Data().UnlockSkinShop());
    EXPECT_EQ("5", Data().GetCurStorageNewSkinPrefix("5"));
    EXPECT_EQ((std::vector<int>{0, 1}), InUse<ItemSkin>()) << "the man still wears his old skin";
    EXPECT_EQ("", Data().MenSkin());
    bool logged = false;
    for (const auto& event : analytics.events) {
        if (event.name != "spend_virtual_currency")
            continue;
        logged = true;
        EXPECT_EQ("Skin", std::get<std::string>(event.parameters[0].value));
        EXPECT_EQ("skin_Skin/2_Men", std::get<std::string>(event.parameters[1].value));
    }
    EXPECT_TRUE(logged);

    Press(bought);
    EXPECT_LOOK(Look::InUse, bought);
    EXPECT_LOOK(Look::Owned, Skin(0));
    EXPECT_EQ("Skin/2_Men", Data().MenSkin());
    EXPECT_EQ("4", Choice("itemSkin1"));
    EXPECT_EQ((std::vector<int>{1, 4}), InUse<ItemSkin>()) << "the girl's mark stays";
    EXPECT_EQ("1", Choice("itemSkin2"));
    EXPECT_EQ((std::vector<int>{2, 3}), InUse<ItemToilet>()) << "skins leave toilets alone";
    EXPECT_EQ("", Data().MenToilet());

    Press(Skin(0));  // the default, owned from the start
    EXPECT_EQ((std::vector<int>{0, 1}), InUse<ItemSkin>());
    EXPECT_EQ("Skin/0_Basic", Data().MenSkin());
    EXPECT_EQ(0, Data().Gold()) << "equipping is free";
}

TEST_F(PopupShopTest, AToiletPurchaseAndItsChoiceLeaveTheSkinsAndTheOtherGenderAlone) {
    Data().SetGold(1000);
    Open();
    TapCommand("OpenShopToilets");
    ItemToilet& girls = Toilet(5);  // Toilet_Girl_2, 300 coins
    Press(girls);
    Press(girls);
    EXPECT_EQ(700, Data().Gold());
    EXPECT_TRUE(Data().IsToiletItemUnlocked(6));
    EXPECT_EQ(1, Data().UnlockToiletShop());
    EXPECT_EQ("6", Data().GetCurStorageNewSkinPrefix("toilet_6"));
    EXPECT_EQ("Toilet_Girl_2", Data().GirlToilet());
    EXPECT_EQ("5", Choice("itemToiet2"));
    EXPECT_EQ((std::vector<int>{2, 5}), InUse<ItemToilet>());
    EXPECT_EQ((std::vector<int>{0, 1}), InUse<ItemSkin>());
    EXPECT_EQ("", Data().GirlSkin());
}

TEST_F(PopupShopTest, TooFewCoinsBuyNothing) {
    Data().SetGold(499);
    Open();
    Press(Skin(4));
    EXPECT_LOOK(Look::Locked, Skin(4));
    EXPECT_EQ(499, Data().Gold());
    EXPECT_FALSE(Data().IsSkinItemUnlocked(5));
    EXPECT_EQ(0, Data().UnlockSkinShop());
}

// The catalog's loader refuses such prices; a tile whose price still does
// not read as a whole number sells nothing and says which item.
TEST_F(PopupShopTest, APriceThatIsNotAWholeNumberRefusesThePurchaseNamingTheItem) {
    Data().SetGold(1000000);
    Open();
    for (const char* price : {"12a", "", "-5", "1.5", "99999999999"}) {
        SCOPED_TRACE(price);
        Skin(4).TxtUnlock()->SetText(price);
        engine::LogCapture log;
        Press(Skin(4));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Skin/2_Men'"));
        EXPECT_LOOK(Look::Locked, Skin(4));
        EXPECT_EQ(1000000, Data().Gold());
        EXPECT_FALSE(Data().IsSkinItemUnlocked(5));
    }
}

// A rewarded item is owned only when the advert was watched to the end.
TEST_F(PopupShopTest, ARewardedItemIsOwnedOnlyByAWatchedAdvert) {
    struct Case {
        const char* what;
        bool fill;
        bool closeEarly;
        bool owned;
    };
    for (const Case& c :
         {Case{"no advert to show", false, false, false}, Case{"closed before the end", true, true, false},
          Case{"watched", true, false, true}}) {
        SCOPED_TRACE(c.what);
        UseAdverts(c.fill, c.closeEarly);
        Open();
        TapCommand("OpenShopToilets");
        Press(Toilet(0));  // Toilet_Men_1, by advert
        Settle();
        EXPECT_LOOK(c.owned ? Look::Owned : Look::Locked, Toilet(0));
        EXPECT_EQ(c.owned, Data().IsToiletItemUnlocked(1));
        EXPECT_EQ(c.owned ? 1 : 0, Data().UnlockToiletShop());
        EXPECT_EQ("", Data().GetCurStorageNewSkinPrefix("toilet_1"))
            << "only coin purchases are recorded as new";
        EXPECT_EQ((std::vector<int>{2, 3}), InUse<ItemToilet>()) << "not equipped";
        Manager().OnBackPressedGame();
        Frames(1);
    }
}

// The offer popups store a choice and send its event, mostly while the
// shop is closed; open or closed, the shop's marks follow.
TEST_F(PopupShopTest, AChoiceMadeInAnOfferPopupMovesTheShopsMarks) {
    Open();
    Manager().OnBackPressedGame();
    Frames(1);
    Data().SetSkinItemUnlocked(7);
    Data().SetChooseItemPrefix("itemSkin1", "6");
    Data().SetMenSkin("Skin/3_Men");
    EventManager::EmitEvent("activeSkinShop1");
    Data().SetToiletItemUnlocked(5);
    Data().SetChooseItemPrefix("itemToilet1", "4");
    EventManager::EmitEvent("activeToiletSkin1");
    Open();
    EXPECT_EQ((std::vector<int>{1, 6}), InUse<ItemSkin>());
    EXPECT_EQ((std::vector<int>{3, 4}), InUse<ItemToilet>());

    // And while the shop is open.
    Data().SetSkinItemUnlocked(6);
    Data().SetChooseItemPrefix("itemSkin2", "5");
    EventManager::EmitEvent("activeSkinShop2");
    Frames(1);
    EXPECT_EQ((std::vector<int>{5, 6}), InUse<ItemSkin>());
    EXPECT_LOOK(Look::Owned, Skin(1));
    EXPECT_EQ((std::vector<int>{3, 4}), InUse<ItemToilet>());
}

TEST_F(PopupShopTest, TheTabsSwapListsPicturesFontsAndPlaces) {
    Open();
    PopupShop& shop = *PopupShop::Instance();
    engine::GameObject& skins = ButtonFor(shop.Object(), "OpenShopSkins")->Object();
    engine::GameObject& toilets = ButtonFor(shop.Object(), "OpenShopToilets")->Object();
    auto state = [&](engine::GameObject& tab) {
        return std::make_tuple(tab.GetComponent<engine::UiImage>()->Sprite(),
                               tab.GetComponentInChildren<engine::UiText>()->FontSize(),
                               tab.GetComponent<engine::RectTransform>()->AnchoredPosition().y);
    };
    TapCommand("OpenShopToilets");
    RunFor(0.6);
    EXPECT_EQ(std::make_tuple(std::string("ShopTabOff"), 48.0f, -222.0f), state(skins));
    EXPECT_EQ(std::make_tuple(std::string("ShopTabOn"), 64.0f, -200.0f), state(toilets));
    EXPECT_FALSE(shop.IsSkinTabOpen());
    EXPECT_EQ(Toilet(0).Object().Parent()->GetComponent<engine::RectTransform>(),
              shop.Object().GetComponentInChildren<engine::ScrollView>()->Content());
    TapCommand("OpenShopSkins");
    RunFor(0.6);
    EXPECT_EQ(std::make_tuple(std::string("ShopTabOn"), 64.0f, -200.0f), state(skins));
    EXPECT_EQ(std::make_tuple(std::string("ShopTabOff"), 48.0f, -222.0f), state(toilets));
    EXPECT_TRUE(shop.IsSkinTabOpen());
}

// 50 coins per watched advert, stored the moment it is watched (a quit
// while they fly keeps them); the counter shows them when the first coin
// lands after it, and a second advert while coins still fly is shown by the
// next landing.
TEST_F(PopupShopTest, EveryWatchedAdvertStoresFiftyCoinsAtOnceAndTheCounterShowsThemWhenACoinLands) {
    AnalyticsRecorder& analytics = AnalyticsRecorder::Install(world);
    LoadRewarded();
    PopupShop& shop = Open();
    TapCommand("ShowX3Coin");
    Frames(3);
    ASSERT_EQ(1, shop.PendingRewards()) << "the advert was watched, its coins are in the air";
    EXPECT_EQ(50, Data().Gold()) << "stored when earned";
    EXPECT_EQ("0", CounterText());
    EventManager::EmitEvent(EventConstants::UPDATE_TXTCOIN);  // another refresh meanwhile
    EXPECT_EQ("0", CounterText()) << "the coins in the air are not shown before they land";
    for (int i = 0; i < 120 && CounterText() == "0"; ++i) Frames(1);
    EXPECT_EQ("50", CounterText()) << "the first landing shows them";
    EXPECT_EQ(0, shop.PendingRewards());
    EXPECT_LT(shop.Coins().Pooled(), 30u) << "later coins still flying";

    LoadRewarded();
    TapCommand("ShowX3Coin");  // while the first advert's coins still fly
    Frames(3);
    EXPECT_EQ(100, Data().Gold());
    for (int i = 0; i < 120 && CounterText() == "50"; ++i) Frames(1);
    EXPECT_EQ("100", CounterText()) << "the next landing, of either flight, shows them";

    for (int advert = 0; advert < 2; ++advert) {  // two in a row, before any of their coins landed
        LoadRewarded();
        TapCommand("ShowX3Coin");
        Frames(1);
    }
    EXPECT_EQ(200, Data().Gold());
    Settle();
    EXPECT_EQ(200, Data().Gold()) << "every watched advert paid, and only once";
    EXPECT_EQ("200", CounterText()) << "and shown once";
    EXPECT_EQ(30u, shop.Coins().Pooled()) << "every coin came home";
    int earned = 0;
    for (const auto& event : analytics.events) {
        if (event.name != "earn_virtual_currency")
            continue;
        ++earned;
        EXPECT_EQ("PopupShop", std::get<std::string>(event.parameters[0].value));
        EXPECT_EQ("50", std::get<std::string>(event.parameters[1].value));
    }
    EXPECT_EQ(4, earned);
}

// Near the top of the balance an advert adds only what fits; the counter
// holds back just that, and closing the shop mid-flight shows it.
TEST_F(PopupShopTest, CoinsInTheAirWhenTheShopClosesAreShownAndTheBalanceNeverWraps) {
    Data().SetGold(INT_MAX - 10);
    LoadRewarded();
    Open();
    for (int advert = 0; advert < 2; ++advert) {
        LoadRewarded();
        TapCommand("ShowX3Coin");
        Frames(1);
    }
    EXPECT_EQ(INT_MAX, Data().Gold());
    EXPECT_EQ(std::to_string(INT_MAX - 10), CounterText());
    auto* counter = PopupShop::Instance()->Object().GetComponentInChildren<ItemCoinUI>(true);
    TapCommand("BackGame");
    EXPECT_EQ(INT_MAX, Data().Gold());
    EXPECT_EQ(0, PopupShop::Instance()->PendingRewards());
    EXPECT_EQ(0, counter->HeldBack());
    Open();
    EXPECT_EQ(std::to_string(INT_MAX), CounterText());
}

TEST_F(PopupShopTest, AFailedOrCancelledCoinAdvertPaysNothing) {
    for (bool closeEarly : {false, true}) {
        UseAdverts(closeEarly, closeEarly);
        Open();
        TapCommand("ShowX3Coin");
        Settle();
        EXPECT_EQ(0, Data().Gold()) << closeEarly;
        EXPECT_EQ("0", CounterText()) << closeEarly;
        Manager().OnBackPressedGame();
        Frames(1);
    }
}

}  // namespace
