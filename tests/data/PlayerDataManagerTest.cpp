/*
 * Pins how PlayerDataManager stores, clamps and reports the player's progress. Many tests write
 * through the manager and read through PlayerPrefs, or the reverse, so key names and formats are
 * fixed along with the values. Range limits apply on reading and leave the stored number alone.
 * Level advances are guarded by CountDown: one advance uses it up, and SetCountDown(1) has to arm
 * it again before the next. Analytics properties are checked through the fixture's recorder.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "DataTestFixture.h"
#include "data/Constants.h"
#include "data/Helper.h"
#include "engine/log/Log.h"
#include "engine/platform/LocalClock.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// Supplies the number of levels, which is all that the advance methods ask of their argument.
struct FakeConstraint {
    int total;
    int CountLevelGame() const { return total; }
};

}  // namespace

TEST_F(DataTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(data->Gold(), 0);
    EXPECT_EQ(data->GetDataLevelGame(), 0);
    EXPECT_EQ(data->GetDataLevelGameMode(), 0);
    EXPECT_EQ(data->GetDataLevelGameBonus(), 0);
    EXPECT_EQ(data->CurrentLevelBonus(), 0);
    EXPECT_FALSE(data->IsSkinItemUnlocked(1));
    EXPECT_FALSE(data->IsToiletItemUnlocked(1));
    EXPECT_FALSE(data->IsRewardItemUnlocked(0));
    EXPECT_EQ(data->MenSkin(), "");
    EXPECT_EQ(data->GirlSkin(), "");
    EXPECT_EQ(data->MenToilet(), "");
    EXPECT_EQ(data->GirlToilet(), "");
    EXPECT_EQ(data->GetChooseItemPrefix("itemSkin1"), "");
    EXPECT_TRUE(data->SoundSetting());
    EXPECT_TRUE(data->MusicSetting());
    EXPECT_TRUE(data->VibrateSetting());
    EXPECT_TRUE(data->IsOpenMazeMode());
    EXPECT_TRUE(data->IsFirstInGame());
    EXPECT_TRUE(data->FreeSpin());
    EXPECT_FALSE(data->IsNoAds());
    EXPECT_FALSE(data->GDPRAsked());
    EXPECT_FLOAT_EQ(data->ScoreReward(), 0.0f);
    EXPECT_EQ(data->LastTimeClaim(), "0001-01-01T00:00:00");
    // The guard starts out armed, so the first advance works without a call to SetCountDown.
    EXPECT_EQ(data->CountDown(), 1);
    // INT_MIN stands until an advance is tried; AdvanceAtTheLastLevelStaysThere then reads 1.
    EXPECT_EQ(data->MaxLevel(), INT_MIN);
    // Reading writes nothing.
    EXPECT_TRUE(store->Entries().empty());
}

TEST_F(DataTest, EveryReadGoesToTheStore) {
    // Changes the save without going through the manager, so a value cached there would show up as
    // stale.
    PlayerPrefs::SetInt("gold", 77);
    PlayerPrefs::SetString("men_skin", "Skin/3_Men");
    EXPECT_EQ(data->Gold(), 77);
    EXPECT_EQ(data->MenSkin(), "Skin/3_Men");
}

TEST_F(DataTest, CountersAreStoredUnderTheirKeys) {
    // One row ties a key to its setter and getter. Through the member pointers a single loop can
    // check that both use that key, so a pair wired to another counter's key is caught.
    struct Case {
        const char* key;
        void (PlayerDataManager::*set)(int);
        int (PlayerDataManager::*get)() const;
        int value;  // distinct, and within the counter's range
    };
    const Case cases[] = {
        {"unlock_toilet_reward1", &PlayerDataManager::SetUnlockToiletReward1,
         &PlayerDataManager::UnlockToiletReward1, 3},
        {"unlock_toilet_reward2", &PlayerDataManager::SetUnlockToiletReward2,
         &PlayerDataManager::UnlockToiletReward2, 4},
        {"submit_unlock_skin", &PlayerDataManager::SetSubmitUnlockSkin, &PlayerDataManager::SubmitUnlockSkin,
         5},
        {"submit_choose_toilet", &PlayerDataManager::SetSubmitChooseToilet,
         &PlayerDataManager::SubmitChooseToilet, 6},
        {"IndexShowChooseSkinOrToilet", &PlayerDataManager::SetIndexShowChooseSkinOrToilet,
         &PlayerDataManager::GetIndexShowChooseSkinOrToilet, 1},
        {"is_openui_choose_skin_in_game", &PlayerDataManager::SetIsOpenUIChooseSkinInGame,
         &PlayerDataManager::IsOpenUIChooseSkinInGame, 8},
        {"is_openui_choose_toilet", &PlayerDataManager::SetIsOpenUIChooseToilet,
         &PlayerDataManager::IsOpenUIChooseToilet, 9},
        {"is_openui_rate", &PlayerDataManager::SetIsOpenUIRate, &PlayerDataManager::IsOpenUIRate, 10},
        {"is_openui_level_mode", &PlayerDataManager::SetIsOpenUIPlayLevelMode,
         &PlayerDataManager::IsOpenUIPlayLevelMode, 11},
        {"is_openui_level_bonus", &PlayerDataManager::SetIsOpenUIPlayLevelBonus,
         &PlayerDataManager::IsOpenUIPlayLevelBonus, 12},
        {"show_rate", &PlayerDataManager::SetShowRate, &PlayerDataManager::ShowRate, 13},
        {"show_ui_choose_toilet", &PlayerDataManager::SetShowUIChooseToilet,
         &PlayerDataManager::ShowUIChooseToilet, 14},
        {"item_daily_reward_submit", &PlayerDataManager::SetItemDailyRewardSubmit,
         &PlayerDataManager::ItemDailyRewardSubmit, 7},
        {"count_total_in_game", &PlayerDataManager::SetCountTotalInGame, &PlayerDataManager::CountTotalInGame,
         1},
        {"current_level_bonus", &PlayerDataManager::SetCurrentLevelBonus,
         &PlayerDataManager::CurrentLevelBonus, 17},
        {"unlock_skin_shop", &PlayerDataManager::SetUnlockSkinShop, &PlayerDataManager::UnlockSkinShop, 18},
    };
    // Hides the fixture's member of the same name: below, store is the manager and not the
    // key-value store.
    PlayerDataManager& store = *data;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        (store.*c.set)(c.value);
        // The fallback of -1 is none of the values used, so a setter that did not write this key
        // cannot pass by accident.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.value);
        EXPECT_EQ((store.*c.get)(), c.value);
    }
}

TEST_F(DataTest, AddGoldSetsTheCoinsProperty) {
    data->SetGold(30);
    data->AddGold(50);
    EXPECT_EQ(data->Gold(), 80);
    ASSERT_FALSE(analytics->PropertiesNamed("coins").empty());
    // Properties are sent as text, and back() is the latest one, with the balance after the
    // addition.
    EXPECT_EQ(analytics->PropertiesNamed("coins").back().second, "80");
}

TEST_F(DataTest, DeductGoldGoesNegativeOnceThenBackToZero) {
    data->SetGold(30);
    // The balance is allowed to go below zero here: 30 - 100 gives -70. The next deduction finds
    // it negative and sets it to 0 instead of taking it to -80.
    data->DeductGold(100);
    EXPECT_EQ(data->Gold(), -70);
    data->DeductGold(10);
    EXPECT_EQ(data->Gold(), 0);
    data->DeductGold(0);
    EXPECT_EQ(data->Gold(), 0);
    EXPECT_EQ(analytics->PropertiesNamed("coins").back().second, "0");
}

// Sums that do not fit in an int stop at the nearest limit: INT_MAX - 5 plus 20 gives INT_MAX, and
// INT_MIN + 3 minus 10 gives INT_MIN. Deducting INT_MIN from 0 would be one more than INT_MAX, so
// it stops there too. The last three rows fit and must come out exact, since -INT_MAX is still one
// above INT_MIN.
TEST_F(DataTest, GoldSaturatesInsteadOfWrapping) {
    const struct {
        int balance;
        void (PlayerDataManager::*change)(int);
        int amount;
        int expected;
    } cases[] = {
        {INT_MAX, &PlayerDataManager::AddGold, Constants::GOLD_WIN, INT_MAX},
        {INT_MAX - 5, &PlayerDataManager::AddGold, 20, INT_MAX},
        {INT_MIN + 3, &PlayerDataManager::AddGold, -10, INT_MIN},
        {0, &PlayerDataManager::DeductGold, INT_MIN, INT_MAX},
        {10, &PlayerDataManager::DeductGold, INT_MAX, 10 - INT_MAX},
        {1, &PlayerDataManager::DeductGold, INT_MAX, 1 - INT_MAX},
        {0, &PlayerDataManager::DeductGold, INT_MAX, -INT_MAX},
    };
    PlayerDataManager& store = *data;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " " << c.amount);
        store.SetGold(c.balance);
        (store.*c.change)(c.amount);
        EXPECT_EQ(data->Gold(), c.expected);
        // Analytics has to report the balance after saturation, the same number that is stored.
        EXPECT_EQ(analytics->PropertiesNamed("coins").back().second, std::to_string(c.expected));
    }
}

// Out-of-range values are corrected only in what the getter returns: a stored 10000 reads as level
// 90 and a stored -3 as 0. The warning names the key and the stored number, and the save keeps
// that number.
TEST_F(DataTest, StoredCountersOutsideTheirRangeAreClampedAndLogged) {
    const struct {
        const char* key;
        int stored;
        int (PlayerDataManager::*get)() const;
        // Counters without a natural end stop at INT_MAX - 1, so adding one to what was read still
        // fits in an int.
        int expected;
    } cases[] = {
        {"data_level", 10000, &PlayerDataManager::GetDataLevelGame, 90},
        {"data_level", -3, &PlayerDataManager::GetDataLevelGame, 0},
        {"data_level_mode", 500, &PlayerDataManager::GetDataLevelGameMode, 11},
        {"data_level_bonus", INT_MIN, &PlayerDataManager::GetDataLevelGameBonus, 0},
        {"data_level_bonus", 14, &PlayerDataManager::GetDataLevelGameBonus, 13},
        {"current_level_bonus", INT_MAX, &PlayerDataManager::CurrentLevelBonus, INT_MAX - 1},
        {"item_daily_reward_submit", 9, &PlayerDataManager::ItemDailyRewardSubmit, 7},
        {"count_total_in_game", -1, &PlayerDataManager::CountTotalInGame, 0},
        {"IndexShowChooseSkinOrToilet", 2, &PlayerDataManager::GetIndexShowChooseSkinOrToilet, 1},
        {"unlock_skin_reward", -4, &PlayerDataManager::UnlockSkinReward, 0},
        {"unlock_toilet_reward2", -1, &PlayerDataManager::UnlockToiletReward2, 0},
        {"unlock_skin_shop", 19, &PlayerDataManager::UnlockSkinShop, 18},
        {"unlock_toilet_shop", 40, &PlayerDataManager::UnlockToiletShop, 16},
        {"show_rate", INT_MAX, &PlayerDataManager::ShowRate, INT_MAX - 1},
    };
    PlayerDataManager& store = *data;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
        // Created anew for each row, so the two data_level rows each have to log a warning of
        // their own.
        engine::LogCapture log;
        PlayerPrefs::SetInt(c.key, c.stored);
        EXPECT_EQ((store.*c.get)(), c.expected);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 std::string("\"") + c.key + "\" holds " + std::to_string(c.stored)));
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.stored) << "reading writes nothing back";
    }
    // 90 is the last level and still within range, which pins the limit as inclusive.
    engine::LogCapture quiet;
    PlayerPrefs::SetInt("data_level", 90);
    EXPECT_EQ(data->GetDataLevelGame(), 90);
    EXPECT_TRUE(quiet.Lines().empty()) << "a value in range is not logged";
}

TEST_F(DataTest, SkinProgressReadsFiniteWithinZeroToOne) {
    // NaN and infinity both read as 0, although infinity lies above the range. Finite values go to
    // the nearest end instead, so 1e30 reads as 1 and -0.4 as 0.
    const struct {
        float stored;
        float expected;
    } cases[] = {{std::nanf(""), 0.0f}, {INFINITY, 0.0f}, {-0.4f, 0.0f}, {1e30f, 1.0f}, {0.6f, 0.6f}};
    for (const auto& c : cases) {
        PlayerPrefs::SetFloat("total_reward_point", c.stored);
        EXPECT_FLOAT_EQ(data->ScoreReward(), c.expected) << c.stored;
    }
}

TEST_F(DataTest, AnAdvanceFromAnOutOfRangeLevelLandsInRange) {
    PlayerPrefs::SetInt("data_level", -3);
    // The step is taken from the clamped value: -3 counts as 0, so the level becomes 1 and not -2.
    data->SetDataLevelGame(FakeConstraint{Constants::TOTAL_GAME_LEVEL});
    EXPECT_EQ(data->GetDataLevelGame(), 1);
    PlayerPrefs::SetInt("data_level", 10000);
    // The advance above used up the guard; without this the next call would not try to advance at
    // all.
    data->SetCountDown(1);
    data->SetDataLevelGame(FakeConstraint{Constants::TOTAL_GAME_LEVEL});
    EXPECT_EQ(data->GetDataLevelGame(), 90) << "a save past the end stays on the last level";
}

TEST_F(DataTest, OneLevelAdvancePerStart) {
    PlayerPrefs::SetInt("data_level", 4);
    const FakeConstraint constraint{Constants::TOTAL_GAME_LEVEL};
    // The first call takes the level from 4 to 5 and spends the guard. The two calls after it, one
    // of them for the mode counter, then change nothing, so only one level property is sent.
    data->SetDataLevelGame(constraint);
    data->SetDataLevelGame(constraint);
    data->SetDataLevelGameModeAndBonus(constraint, LevelType::Mode);
    EXPECT_EQ(data->GetDataLevelGame(), 5);
    EXPECT_EQ(data->GetDataLevelGameMode(), 0);
    EXPECT_EQ(analytics->PropertiesNamed("level").size(), 1u);
    EXPECT_EQ(analytics->PropertiesNamed("level").back().second, "5");

    data->SetCountDown(1);  // the next level start re-arms it
    data->SetDataLevelGame(constraint);
    EXPECT_EQ(data->GetDataLevelGame(), 6);
}

TEST_F(DataTest, ModeAndBonusAdvanceTheirOwnCounter) {
    const FakeConstraint constraint{Constants::TOTAL_GAME_LEVEL};
    // The counters are not reset between rows, so these are running totals: Mode gives 1 and 0,
    // Bonus brings that to 1 and 1, and Normal moves neither.
    const struct {
        LevelType type;
        int mode;
        int bonus;
    } cases[] = {{LevelType::Mode, 1, 0}, {LevelType::Bonus, 1, 1}, {LevelType::Normal, 1, 1}};
    for (const auto& c : cases) {
        data->SetCountDown(1);
        data->SetDataLevelGameModeAndBonus(constraint, c.type);
        EXPECT_EQ(data->GetDataLevelGameMode(), c.mode);
        EXPECT_EQ(data->GetDataLevelGameBonus(), c.bonus);
        EXPECT_EQ(data->CountDown(), 0) << "every type consumes the guard";
    }
    // None of the three types touches the main level counter.
    EXPECT_EQ(data->GetDataLevelGame(), 0);
}

TEST_F(DataTest, AdvanceAtTheLastLevelStaysThere) {
    PlayerPrefs::SetInt("data_level", 90);
    // With 90 of 90 levels reached the stored level stays, and no level property is sent because
    // nothing advanced. The guard is spent all the same.
    data->SetDataLevelGame(FakeConstraint{90});
    EXPECT_EQ(data->GetDataLevelGame(), 90);
    EXPECT_EQ(data->CurrentLevel(), 1);
    EXPECT_EQ(data->MaxLevel(), 1);
    EXPECT_TRUE(analytics->PropertiesNamed("level").empty());
    EXPECT_EQ(data->CountDown(), 0);
}

TEST_F(DataTest, NoAdsAndGdprOnlyTurnOn) {
    // The argument makes no difference: false stores 1 as well, so these setters cannot be used to
    // withdraw either flag.
    data->SetIsNoAds(false);
    data->SetGDPRAsked(false);
    EXPECT_EQ(PlayerPrefs::GetInt("NoAds", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("GDPRAsked", -1), 1);
    EXPECT_TRUE(data->IsNoAds());
    EXPECT_TRUE(data->GDPRAsked());
}

TEST_F(DataTest, FlagsReadOneAsYesAndFreeSpinAnythingAboveZero) {
    // A stored 2 tells the two rules apart: sound needs exactly 1 and reads as off, while the free
    // spin reads as on.
    PlayerPrefs::SetInt("sound_setting", 2);
    PlayerPrefs::SetInt("FreeSpin", 2);
    EXPECT_FALSE(data->SoundSetting());
    EXPECT_TRUE(data->FreeSpin());
    data->SetFreeSpin(0);
    EXPECT_FALSE(data->FreeSpin());
    data->SetMusicSetting(false);
    EXPECT_EQ(PlayerPrefs::GetInt("music_setting", -1), 0);
}

TEST_F(DataTest, ItemKeysAppendTheIdInPlainDigits) {
    data->SetSkinItemUnlocked(7);
    EXPECT_EQ(PlayerPrefs::GetInt("submit_skin7", 0), 1);
    EXPECT_TRUE(data->IsSkinItemUnlocked(7));
    // Id 70 begins with the same digit as 7, but the key is compared whole, so unlocking one does
    // not unlock the other.
    EXPECT_FALSE(data->IsSkinItemUnlocked(70));
    data->SetToiletItemUnlocked(12);
    data->SetRewardItemUnlocked(0);
    EXPECT_EQ(PlayerPrefs::GetInt("submit_toilet12", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("submit_reward0", 0), 1);
    // The caller's text becomes part of the stored key exactly as it is spelled.
    data->SetChooseItemPrefix("itemToiet2", "3");
    data->SetCurStorageNewSkinPrefix("toilet_5", "5");
    EXPECT_EQ(PlayerPrefs::GetString("choose_item_itemToiet2"), "3");
    // This key has no underscore between its fixed part and the caller's text, unlike choose_item_
    // above. Changing either would leave values already saved out of reach.
    EXPECT_EQ(PlayerPrefs::GetString("storage_unlock_skin_rewardtoilet_5"), "5");
}

TEST_F(DataTest, DailyRewardIsDueAfterARolling24Hours) {
    const engine::LocalDateTime now{2024, 3, 10, 12, 0, 0};
    // 23 hours before noon on the 10th is 13:00 on the 9th. The calendar day has changed, but the
    // reward is not due yet, because only elapsed time counts.
    data->SetLastTimeClaimTime(engine::LocalClock::AddSeconds(now, -23 * 3600));
    EXPECT_FALSE(data->IsDailyRewardDue(now));
    data->SetLastTimeClaimTime(engine::LocalClock::AddSeconds(now, -24 * 3600));
    EXPECT_FALSE(data->IsDailyRewardDue(now)) << "exactly one day is not more than one day";
    data->SetLastTimeClaimTime(engine::LocalClock::AddSeconds(now, -(24 * 3600 + 1)));
    EXPECT_TRUE(data->IsDailyRewardDue(now));
    // 86401 seconds before noon on the 10th, written as ISO date and time without a zone.
    EXPECT_EQ(PlayerPrefs::GetString("last_time_claim"), "2024-03-09T11:59:59");
}

TEST_F(DataTest, MissingOrUnreadableClaimTimeIsTheEarliestDate) {
    const engine::LocalDateTime now{2024, 3, 10, 12, 0, 0};
    // Nothing has been stored yet, so this covers the missing claim time; the loop covers the
    // unreadable ones.
    EXPECT_TRUE(data->IsDailyRewardDue(now));
    // The third text has the right form but names a day that does not exist, and the last puts the
    // parts in another order. All of them fall back to the earliest date, which makes the reward
    // due.
    for (const char* text : {"", "yesterday", "2024-02-30T10:00:00", "10/03/2024 12:00:00"}) {
        PlayerPrefs::SetString("last_time_claim", text);
        EXPECT_EQ(data->LastTimeClaimTime(), engine::LocalDateTime::Earliest()) << text;
        EXPECT_TRUE(data->IsDailyRewardDue(now)) << text;
    }
}

TEST_F(DataTest, LaterStoreReplacesTheRegistration) {
    // Instance() follows the manager that was created last. When that one is destroyed it becomes
    // null and does not go back to the fixture's manager, although that one still exists.
    auto& second = world.CreateObject("PlayerData2").AddComponent<PlayerDataManager>();
    EXPECT_EQ(PlayerDataManager::Instance(), &second);
    world.Destroy(second.Object());
    world.RunFrames(1);
    EXPECT_EQ(PlayerDataManager::Instance(), nullptr);
}
