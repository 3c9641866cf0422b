// Fifteen normal levels from a fresh install, headless, as a player who
// watches every rewarded advert an offer asks for and declines the trips
// away from the series (bonus levels, the maze): every screen met is a
// real one, and the skins, toilets, coins and offer positions end where
// the rules put them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "GameSession.h"
#include "HeadlessSession.h"
#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "engine/ui/Button.h"
#include "gameplay/HintSolver.h"
#include "level/GameManager.h"
#include "level/LevelObj.h"
#include "ui/popups/PopupBonusLevel.h"
#include "ui/popups/PopupChooseToilet.h"
#include "ui/popups/PopupChooseUnlockSkin.h"
#include "ui/popups/PopupCongratulationBonus.h"
#include "ui/popups/PopupDailyReward.h"
#include "ui/popups/PopupSuggestSpecial.h"
#include "ui/popups/PopupUnlockNewItem.h"
#include "ui/popups/PopupWin.h"
#include "uiframework/UIManagerStack.h"
#include "uiframework/UIPlaceholderScreen.h"

namespace {

class RewardSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("looline_reward_session_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        // The interstitials fall due and the adverts load by game time: fifteen
        // levels meet the same screens however long the machine takes.
        ASSERT_TRUE(session_.Open(dir_, HeadlessSession::AdClock::Frames));
    }
    void TearDown() override {
        session_.Close();
        std::filesystem::remove_all(dir_);
    }

    engine::World& World() { return session_.World(); }
    bool RunUntil(double seconds, const std::function<bool()>& done) {
        return session_.RunUntil(seconds, done);
    }
    static UIGameCtrl<>* Top() {
        UIManagerStack* stack = UIManagerStack::Instance();
        return stack ? stack->Top() : nullptr;
    }
    // The button of the top screen that sends `command`, if it shows.
    engine::Button* ButtonOf(UIGameCtrl<>& screen, const std::string& command) {
        for (engine::Button* button : World().FindObjectsOfType<engine::Button>(false)) {
            if (button->Command() != command || !button->Interactable())
                continue;
            for (engine::GameObject* o = &button->Object(); o; o = o->Parent()) {
                if (o == &screen.Object())
                    return button;
            }
        }
        return nullptr;
    }
    // Waits until the top screen shows `command`, then clicks it.
    bool Press(UIGameCtrl<>& screen, const std::string& command) {
        engine::Button* button = nullptr;
        RunUntil(10, [&] { return (button = ButtonOf(screen, command)) != nullptr; });
        if (!button)
            return false;
        button->Click();
        return true;
    }
    // A video closed this frame is loaded again in the next ones.
    void WaitForRewarded() {
        RunUntil(5, [] {
            auto* ads = KorbaltFoundation::Ads::AdsMediationController::Instance();
            return !ads || ads->IsRewardedAvailable();
        });
    }
    // Clicks and waits until `screen` has left the top of the stack (an advert plays first).
    bool PressAndWaitGone(UIGameCtrl<>& screen, const std::string& command, double seconds = 60) {
        if (command.find("Ads") != std::string::npos)
            WaitForRewarded();
        if (!Press(screen, command))
            return false;
        return RunUntil(seconds, [&] { return Top() != &screen; });
    }

    std::filesystem::path dir_;
    HeadlessSession session_;
};

TEST_F(RewardSessionTest, FifteenLevelsWithEveryOfferWatched) {
    std::set<std::string> screensMet;
    std::map<int, std::string> offers;  // level -> what was offered at or after it
    int chestCoins = 0;
    int won = 0;
    PlayerDataManager* data = nullptr;
    ASSERT_TRUE(RunUntil(30, [&] { return (data = PlayerDataManager::Instance()) && Top(); }));

    for (int step = 0; step < 400 && won < 15; ++step) {
        ASSERT_TRUE(RunUntil(60, [] { return Top() != nullptr; }));
        UIGameCtrl<>* top = Top();
        screensMet.insert(top->Object().Name());
        ASSERT_EQ(nullptr, dynamic_cast<UIPlaceholderScreen*>(top))
            << "a placeholder opened: " << top->Object().Name();
        // The counter moves on as a level ends: offers over the win popup belong to the level before.
        const bool overWin = PopupWin::Instance() && PopupWin::Instance()->IsActiveAndEnabled();
        const int level = data->GetDataLevelGame() - (overWin ? 1 : 0);
        if (auto* offer = dynamic_cast<PopupChooseUnlockSkin*>(top)) {
            offers[level] += "choose:" + offer->Offer().OfferedSkin() + " ";
            ASSERT_TRUE(PressAndWaitGone(*top, "ShowClaimAds"))
                << "level " << level << " top " << Top()->Object().Name();
        } else if (auto* unlock = dynamic_cast<PopupUnlockNewItem*>(top)) {
            offers[level] += "unlock:" + unlock->Offer().OfferedSkin() + " ";
            ++won;  // the claim moves on to the next level by itself
            ASSERT_TRUE(PressAndWaitGone(*top, "ShowClaimAds"));
        } else if (dynamic_cast<PopupChooseToilet*>(top)) {
            offers[level] += "toilets ";
            WaitForRewarded();
            ASSERT_TRUE(Press(*top, "ShowChooseToilet1Ads"));
            RunUntil(30, [&] { return static_cast<PopupChooseToilet*>(top)->IsSlotDone(1); });
            ASSERT_TRUE(PressAndWaitGone(*top, "ShowChooseToilet2Ads"));
        } else if (dynamic_cast<PopupBonusLevel*>(top) || dynamic_cast<PopupSuggestSpecial*>(top)) {
            offers[level] += std::string(dynamic_cast<PopupBonusLevel*>(top) ? "bonus " : "maze ");
            ASSERT_TRUE(PressAndWaitGone(*top, "BackGame"));
        } else if (auto* chest = dynamic_cast<PopupCongratulationBonus*>(top)) {
            // The chest's draw is random: its coins are taken, an item is left
            // (closed), so the offers' skins and toilets stay as predicted.
            offers[level] += "chest ";
            const bool coins = chest->IsCoinReward();
            if (coins)
                chestCoins += 50;
            ASSERT_TRUE(PressAndWaitGone(*top, coins ? "Collect" : "BackGame"));
        } else if (dynamic_cast<PopupWin*>(top)) {
            // Give the follow-up offers their time, then move on.
            RunUntil(2.0, [] { return false; });
            if (Top() != top)
                continue;
            ++won;
            if (won < 15) {
                ASSERT_TRUE(PressAndWaitGone(*top, "ShowInterNextGame"));
            }
        } else if (LevelObj* run = LevelObj::Instance();
                   run && run->IsActiveAndEnabled() && top == UIManagerStack::Instance()->GamePlayScreen()) {
            ASSERT_TRUE(HintSolver::Solve(World(), run->Object())) << "level " << level;
            ASSERT_TRUE(RunUntil(20, [&] { return Top() != UIManagerStack::Instance()->GamePlayScreen(); }));
        } else if (engine::Button* close = ButtonOf(*top, "BackGame")) {
            close->Click();  // the rating prompt after level 5 and 10
            session_.Frames(2);
        } else {
            session_.Frames(1);
        }
    }
    ASSERT_EQ(15, won);

    // Offers: a skin at the start of 3 and 13, toilets at 8, the full bar's
    // skin after 5, 10 and 15, bonus levels after 3, 6, 9 and 12, the maze after 7.
    const std::map<int, std::string> expected = {{3, "choose:Skin/1_Men bonus "},
                                                 {5, "unlock:Skin/1_Girl "},
                                                 {6, "bonus "},
                                                 {7, "maze "},
                                                 {8, "toilets "},
                                                 {9, "bonus "},
                                                 {10, "unlock:Skin/2_Men "},
                                                 {12, "bonus "},
                                                 {13, "choose:Skin/2_Girl "},
                                                 {15, "unlock:Skin/3_Men "}};
    for (const auto& [level, what] : expected) {
        std::string got = offers[level];
        // A chest may come too, on a level whose hint path touches one.
        if (const auto at = got.find("chest "); at != std::string::npos)
            got.erase(at, 6);
        EXPECT_EQ(what, got) << "after level " << level;
    }
    for (int level : {6, 9, 12}) EXPECT_NE(std::string::npos, offers[level].find("bonus ")) << level;

    // Positions and owned items.
    EXPECT_EQ(5, data->UnlockSkinReward());
    EXPECT_EQ(5, data->UnlockSkinShop());
    for (int id : {3, 4, 5, 6, 7}) EXPECT_TRUE(data->IsSkinItemUnlocked(id)) << id;
    for (int id = 8; id <= 20; ++id) EXPECT_FALSE(data->IsSkinItemUnlocked(id)) << id;
    EXPECT_EQ(1, data->UnlockToiletReward1());
    EXPECT_EQ(1, data->UnlockToiletReward2());
    EXPECT_TRUE(data->IsToiletItemUnlocked(1));
    EXPECT_TRUE(data->IsToiletItemUnlocked(2));
    EXPECT_EQ("Skin/3_Men", data->MenSkin());
    EXPECT_EQ("Skin/2_Girl", data->GirlSkin());
    EXPECT_EQ("Toilet_Men_1", data->MenToilet());
    EXPECT_EQ("Toilet_Girl_1", data->GirlToilet());
    for (int id = 5; id <= 18; ++id) EXPECT_FALSE(data->IsToiletItemUnlocked(id)) << id;
    EXPECT_FLOAT_EQ(0.0f, data->ScoreReward()) << "the third full bar started over";
    EXPECT_EQ(16, data->GetDataLevelGame()) << "fifteen wins counted";

    // Coins: 20 a win, 5 for each of level 9's three coins on the hint's path,
    // 50 for a chest that gave coins; nothing spent.
    EXPECT_EQ(15 * 20 + 3 * 5 + chestCoins, data->Gold());
    std::string met;
    for (const std::string& name : screensMet) met += name + " ";
    RecordProperty("screens", met);
    RecordProperty("gold", data->Gold());
    RecordProperty("chestCoins", chestCoins);
    // The same on every run: the session is paced by its frames alone.
    RecordProperty("adverts", session_.AdvertsShown());
    RecordProperty("gameSeconds", std::to_string(World().Time().Time()));
    for (const char* screen : {"PopupChooseUnlockSkin", "PopupUnlockNewItem", "PopupChooseToilet",
                               "PopupBonusLevel", "PopupSuggestSpecial", "PopupWin"}) {
        EXPECT_TRUE(screensMet.count(screen)) << screen << " met: " << met;
    }
}

}  // namespace

namespace {

// The daily track opens by itself over home from the second start-up it is due at,
// and a claim there is in the save at the next launch.
TEST(DailyRewardSession, OpensOverHomeOnTheSecondLaunchAndTheClaimIsKept) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("looline_daily_session_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    auto launch = [&](const std::function<void(engine::World&)>& play) {
        auto store = engine::KeyValueStore::Open(dir / "save.db");
        engine::ScopedPlayerPrefs prefs(*store);
        GameSession::Options options;
        options.windowed = false;
        options.contentDir = LOOLINE_CONTENT_DIR;
        options.dataDir = dir;
        options.online = true;
        auto session = GameSession::Open(options);
        ASSERT_TRUE(session && session->StartGame());
        engine::World& world = session->GetWorld();
        for (int i = 0; i < 600 && !(UIManagerStack::Instance() && UIManagerStack::Instance()->Top()); ++i) {
            world.RunFrames(1);
        }
        world.RunFrames(30);
        play(world);
    };
    auto dailyOnTop = [] {
        UIManagerStack* stack = UIManagerStack::Instance();
        return stack && PopupDailyReward::Instance() && stack->Top() == PopupDailyReward::Instance();
    };
    // The first run, due from the start, only counts; the second opens the track.
    launch([&](engine::World&) { EXPECT_FALSE(dailyOnTop()) << "the first launch plays level 1"; });
    launch([&](engine::World& world) {
        ASSERT_TRUE(dailyOnTop());
        world.RunFrames(200);  // the claim buttons come after 3 s
        PopupDailyReward::Instance()->ClaimReward();
        world.RunFrames(10);
    });
    launch([&](engine::World&) {
        EXPECT_EQ(1, PlayerDataManager::Instance()->ItemDailyRewardSubmit());
        EXPECT_EQ(50, PlayerDataManager::Instance()->Gold());
        EXPECT_FALSE(dailyOnTop()) << "a day has not passed";
    });
    std::filesystem::remove_all(dir);
}

}  // namespace
