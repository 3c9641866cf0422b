// The shop and the toilet build across a restart, on the real file store,
// driven by the finger through the UI; then a level wears what was bought.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "GameSession.h"
#include "HeadlessSession.h"
#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "data/BuildToiletDataSO.h"
#include "data/PlayerDataManager.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "level/LevelObj.h"
#include "shop/ItemSkin.h"
#include "shop/ItemToilet.h"
#include "shop/PopupShop.h"
#include "shop/PopupToiletBuild.h"
#include "shop/ToiletBuild.h"
#include "ui/screens/UIHome.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

namespace {

// Each test plays a full session against its own store directory and calls Start and Stop by
// itself. The directory is emptied only around a test, so Stop followed by Start inside one is a
// restart on the same files. Input goes through Tap, which needs the screen already open and laid
// out.
class ShopSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files, and
        // the delete below clears what an earlier process with the same id left behind.
        dir_ =
            std::filesystem::temp_directory_path() / ("looline_shop_session_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        // The session is closed before its directory goes, so nothing still has the store open
        // when the files are deleted.
        Stop();
        std::filesystem::remove_all(dir_);
    }

    void Start() {
        // The coin advert loads by frames, whatever the machine's speed.
        ASSERT_TRUE(session_.Open(dir_, HeadlessSession::AdClock::Frames));
        // The stack is null early on, and then empty until a first screen is up. Later helpers use
        // the stack without a check, so Start waits up to 20 seconds for a top screen.
        ASSERT_TRUE(RunUntil(20, [] {
            UIManagerStack* stack = UIManagerStack::Instance();
            return stack && stack->Top() != nullptr;
        }));
    }
    void Stop() { session_.Close(); }
    engine::World& World() { return session_.World(); }
    bool RunUntil(double seconds, const std::function<bool()>& done) {
        return session_.RunUntil(seconds, done);
    }
    // Opens a dialog by its UI index, here 1 for the shop and 3 for the toilet build, then runs
    // three frames before anything is looked up or tapped on it.
    void Open(int indexUI) {
        UIManager::Instance()->OpenUIDialog(UIManagerStack::Instance()->ScreenFrom(indexUI), indexUI);
        session_.Frames(3);
    }
    // Presses and releases at the centre of the object's canvas rectangle, so the UI system has to
    // accept a press at that point. The object needs a RectTransform. The two frames at the end
    // let the tap take effect before the caller reads state.
    void Tap(const engine::GameObject& object) {
        const engine::Vec2 at = object.GetComponent<engine::RectTransform>()->CanvasRect().Center();
        auto* ui = World().GetSystem<engine::UiSystem>();
        ASSERT_TRUE(ui->PressAt(at)) << object.Name() << " takes no press";
        ui->ReleaseAt(at);
        session_.Frames(2);
    }
    // Several screens may hold a button with the same command, so a match counts only if climbing
    // its parents reaches the given screen. The first such button is tapped. With none, the
    // failure is recorded and the test goes on.
    void TapCommand(engine::GameObject& screen, const std::string& command) {
        for (engine::Button* button : World().FindObjectsOfType<engine::Button>()) {
            if (button->Command() != command)
                continue;
            for (engine::GameObject* o = &button->Object(); o; o = o->Parent()) {
                if (o == &screen)
                    return Tap(button->Object());
            }
        }
        ADD_FAILURE() << "no button sends " << command;
    }
    // The tile type is part of the lookup because skins and toilets number their items separately:
    // id 4 exists in both. It returns a reference, so a missing tile throws, which GoogleTest
    // reports as a failure.
    template <typename Tile>
    Tile& TileAt(int idItem) {
        for (Tile* tile : World().FindObjectsOfType<Tile>(true)) {
            if (tile->IdItem() == idItem)
                return *tile;
        }
        throw std::runtime_error("no tile");
    }
    // Order matters: the layout places the tile, the scroll view then brings that place into view,
    // and only then does Tap read where the button lies. The tile's parent must carry the
    // LayoutGroup.
    void Press(ItemBaseUI& tile) {
        tile.Object().Parent()->GetComponent<engine::LayoutGroup>()->Arrange();
        PopupShop::Instance()->Object().GetComponentInChildren<engine::ScrollView>()->ScrollTo(
            *tile.Object().GetComponent<engine::RectTransform>());
        Tap(tile.BtnUse()->Object());
    }
    // A locked tile is never in use, whatever its button text says.
    static bool InUse(const ItemBaseUI& tile) {
        return !tile.IsLocked() && tile.TxtBtn()->Text() == ItemBaseUI::kInUse;
    }
    // Gives the advert up to 5 seconds to load, and stops early if there is no ads controller. The
    // outcome isn't reported, so the caller's next step is what shows a missing advert.
    void WaitForRewarded() {
        RunUntil(5, [] {
            auto* ads = KorbaltFoundation::Ads::AdsMediationController::Instance();
            return !ads || ads->IsRewardedAvailable();
        });
    }
    // The index is the one in the page's own data, not its place among the objects found.
    ToiletBuild& Page(int index) {
        for (ToiletBuild* page : World().FindObjectsOfType<ToiletBuild>(true)) {
            if (page->IndexData() == index)
                return *page;
        }
        throw std::runtime_error("no page");
    }

    std::filesystem::path dir_;
    HeadlessSession session_;
};

TEST_F(ShopSessionTest, OwnershipChoicesAndBuiltPiecesSurviveARestartAndTheNextLevelWearsThem) {
    Start();
    PlayerDataManager::Instance()->SetGold(900);
    Open(1);
    PopupShop& shop = *PopupShop::Instance();
    // Two presses on the same tile, of which only one may cost coins: 900 - 500 leaves 400, and
    // the toilet's 300 then leaves 100.
    Press(TileAt<ItemSkin>(4));  // Skin/2_Men, 500 coins
    Press(TileAt<ItemSkin>(4));
    TapCommand(shop.Object(), "OpenShopToilets");
    Press(TileAt<ItemToilet>(4));  // Toilet_Men_2, 300 coins
    Press(TileAt<ItemToilet>(4));
    ASSERT_EQ(100, PlayerDataManager::Instance()->Gold());
    TapCommand(shop.Object(), "BackGame");
    Open(3);
    Tap(*Page(1).Object().FindChild("BtnPiece2"));
    Tap(*Page(1).Object().FindChild("BtnPiece4"));
    // The session ends with the build popup still open, so the two pieces have to survive without
    // the screen being left first.
    Stop();

    Start();
    PlayerDataManager& data = *PlayerDataManager::Instance();
    // Still 100, so building the two pieces took no coins either.
    EXPECT_EQ(100, data.Gold());
    Open(1);
    EXPECT_TRUE(InUse(TileAt<ItemSkin>(4)));
    // Two skins are in use at once, 4 and 1: taking 4 leaves the choice at 1 standing, and 0 is
    // not in use. Toilets 4 and 3 pair up the same way below.
    EXPECT_FALSE(InUse(TileAt<ItemSkin>(0)));
    EXPECT_TRUE(InUse(TileAt<ItemSkin>(1)));
    TapCommand(PopupShop::Instance()->Object(), "OpenShopToilets");
    EXPECT_TRUE(InUse(TileAt<ItemToilet>(4)));
    EXPECT_TRUE(InUse(TileAt<ItemToilet>(3)));
    EXPECT_FALSE(TileAt<ItemToilet>(4).IsLocked());
    TapCommand(PopupShop::Instance()->Object(), "BackGame");
    Open(3);
    // Piece and button are opposites: for n = 2 the piece shows and its button is gone, for n = 1
    // the button is still there and the piece is hidden.
    for (int n = 1; n <= 5; ++n) {
        const bool built = n == 2 || n == 4;
        SCOPED_TRACE(n);
        EXPECT_EQ(built,
                  Page(1).Object().FindChild("Stage")->FindChild("Piece" + std::to_string(n))->ActiveSelf());
        EXPECT_EQ(!built, Page(1).Object().FindChild("BtnPiece" + std::to_string(n))->ActiveSelf());
    }
    TapCommand(PopupToiletBuild::Instance()->Object(), "BackGame");

    // The next level: the man in his bought skin, his toilet in its bought look.
    while (UIManagerStack::Instance()->Top() != UIManagerStack::Instance()->HomeScreen()) {
        UIManager::Instance()->OnBackPressedGame();
    }
    UIHome::Instance()->OpenGamePlay();
    ASSERT_TRUE(
        RunUntil(20, [] { return LevelObj::Instance() && LevelObj::Instance()->IsActiveAndEnabled(); }));
    session_.Frames(2);
    // Without this flag the loop would pass even if it met no skeleton tagged Men. The tag may sit
    // on the skeleton's object or on its parent.
    bool manDressed = false;
    for (engine::SkeletonAnimation* skeleton : World().FindObjectsOfType<engine::SkeletonAnimation>()) {
        if (skeleton->Object().CompareTag("Men") ||
            (skeleton->Object().Parent() && skeleton->Object().Parent()->CompareTag("Men"))) {
            ASSERT_NE(nullptr, skeleton->GetSkeleton());
            EXPECT_EQ("Skin/2_Men", skeleton->GetSkeleton()->SkinName());
            manDressed = true;
        }
    }
    EXPECT_TRUE(manDressed);
    bool toiletDressed = false;
    for (engine::SpriteRenderer* sprite : World().FindObjectsOfType<engine::SpriteRenderer>()) {
        toiletDressed = toiletDressed || sprite->Sprite() == "Toilet_Men_2";
    }
    EXPECT_TRUE(toiletDressed);
}

// A quit at any moment of the coin advert's flight keeps its 50 coins.
TEST_F(ShopSessionTest, QuittingWhileTheAdvertsCoinsFlyKeepsThem) {
    for (double quitAfter : {0.0, 0.3, 0.6, 1.0}) {
        SCOPED_TRACE(quitAfter);
        // Each round starts from an empty store, so coins from the round before can't add to this
        // one.
        std::filesystem::remove_all(dir_);
        Start();
        PlayerDataManager::Instance()->SetGold(30);
        Open(1);
        WaitForRewarded();
        TapCommand(PopupShop::Instance()->Object(), "ShowX3Coin");
        ASSERT_TRUE(RunUntil(60, [] { return PopupShop::Instance()->PendingRewards() == 1; }))
            << "the advert was watched to its end";
        // The condition is never true, so this simply runs the given time; 0.0 quits as soon as
        // the reward is pending.
        RunUntil(quitAfter, [] { return false; });
        Stop();  // the shop stays open: the process just ends

        Start();
        // 30 + 50 = 80: a lost reward would leave 30, one paid twice 130.
        EXPECT_EQ(80, PlayerDataManager::Instance()->Gold());
        Stop();
    }
}

}  // namespace
