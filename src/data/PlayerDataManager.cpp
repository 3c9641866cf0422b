/*
 * Reads and writes the player's saved values through PlayerPrefs, one key for each value, with key
 * texts taken from Helper or built here from a prefix. Counters are read through StoredCounter,
 * flags through IsOne, and setters write straight to the store. Setting the level or the coins
 * also reports a user property to GameAnalytics. The level advances are the one part with a
 * required order: each spends the _countDown guard, and SetCountDown(1) must re-arm it before
 * another advance can take effect.
 */
#include "data/PlayerDataManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "data/GameAnalytics.h"
#include "data/Helper.h"
#include "data/StoredCounter.h"
#include "engine/platform/LocalClock.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// 86400 seconds, the span a daily claim has to exceed.
constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

// The parts meet without a separator, so a prefix that wants an underscore brings its own:
// "is_openui_" and "rate" give "is_openui_rate".
std::string Join(std::string_view prefix, std::string_view suffix) {
    std::string key(prefix);
    key += suffix;
    return key;
}

// Gives each item its own entry: "submit_skin" with id 7 becomes "submit_skin7".
std::string KeyWithId(std::string_view prefix, int id) {
    return Join(prefix, std::to_string(id));
}

// A balance pinned at the int limits instead of wrapping round: a full purse
// that wins again stays full, and no price can turn it into a fortune.
int SaturatingSum(std::int64_t balance, std::int64_t change) {
    // The sum is made in 64 bits, where two int-sized amounts cannot overflow, and only then
    // clamped. 2147483600 plus 100 is 2147483700, which is pinned at 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(balance + change, INT_MIN, INT_MAX));
}

// True for exactly 1: a stored 2 or -1 reads as false, even where the default is 1. The default
// decides what a key that was never stored means.
bool IsOne(std::string_view key, int defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue) == 1;
}

// False is written as 0 and the key is kept, so a flag that defaults to on, such as the sound
// setting, stays off once it is switched off.
void StoreFlag(std::string_view key, bool value) {
    PlayerPrefs::SetInt(key, value ? 1 : 0);
}

// Keys built from a shared prefix, made once.
const std::string kUnlockToiletReward1 = Join(Helper::UNLOCK_TOILET_REWARD, "1");
// The getter and the setter of a value share one of these constants, so they cannot drift to
// different keys. The Helper parts are constexpr and therefore ready before these strings are
// built at start-up.
const std::string kUnlockToiletReward2 = Join(Helper::UNLOCK_TOILET_REWARD, "2");
const std::string kOpenUIRate = Join(Helper::IS_OPEN_UI_PREFIX, "rate");
const std::string kOpenUIChooseToilet = Join(Helper::IS_OPEN_UI_PREFIX, "choose_toilet");
const std::string kOpenUIChooseSkinInGame = Join(Helper::IS_OPEN_UI_PREFIX, "choose_skin_in_game");
const std::string kOpenUILevelMode = Join(Helper::IS_OPEN_UI_PREFIX, "level_mode");
const std::string kOpenUILevelBonus = Join(Helper::IS_OPEN_UI_PREFIX, "level_bonus");
const std::string kSubmitChooseToilet = Join(Helper::SUBMIT_PREFIX, "choose_toilet");
const std::string kSubmitUnlockSkin = Join(Helper::SUBMIT_PREFIX, "unlock_skin");

// These four keys do not follow the lower-case style of Helper. Their spelling is part of the save
// as well, so bringing them into line would lose the stored values.
constexpr std::string_view kIndexShowChooseSkinOrToilet = "IndexShowChooseSkinOrToilet";
constexpr std::string_view kFreeSpin = "FreeSpin";
constexpr std::string_view kNoAds = "NoAds";
constexpr std::string_view kGdprAsked = "GDPRAsked";

}  // namespace

void PlayerDataManager::Awake() {
    S_instance = this;
}

void PlayerDataManager::OnDestroy() {
    // A later component may have taken over the registration by now. Without this test, destroying
    // the older one would leave Instance() null while the newer one is still in use.
    if (S_instance == this) {
        S_instance = nullptr;
    }
}

// ---- level progress ----------------------------------------------------------

int PlayerDataManager::GetDataLevelGame() const {
    return StoredCounter::Read(Helper::DATA_LEVEL);
}

// Leaves _currentLevel and _maxLevel as they are; the advance methods move those themselves.
void PlayerDataManager::SetLevelGame(int level) {
    GameAnalytics::SetUserProperty("level", std::to_string(level));
    PlayerPrefs::SetInt(Helper::DATA_LEVEL, level);
}

int PlayerDataManager::GetDataLevelGameMode() const {
    return StoredCounter::Read(Helper::DATA_LEVEL_MODE);
}

int PlayerDataManager::GetDataLevelGameBonus() const {
    return StoredCounter::Read(Helper::DATA_LEVEL_BONUS);
}

// Sends no user property, unlike SetLevelGame, so "level" in the analytics follows Normal progress
// alone.
void PlayerDataManager::SetLevelGameBonusAndMode(int level, LevelType levelType) {
    if (levelType == LevelType::Mode) {
        PlayerPrefs::SetInt(Helper::DATA_LEVEL_MODE, level);
    } else if (levelType == LevelType::Bonus) {
        PlayerPrefs::SetInt(Helper::DATA_LEVEL_BONUS, level);
    }
}

// Moves Normal progress one step on from the stored level. With the guard at 1 and level 4 read,
// it stores 5 and leaves the guard at 0, so a second call for the same win returns at once.
void PlayerDataManager::AdvanceNormalLevel(int totalLevel) {
    if (_countDown != 1) {
        return;
    }
    const int next = GetDataLevelGame() + 1;
    _currentLevel = next;
    // _maxLevel starts at INT_MIN, so the first advance after construction takes `next` whatever
    // the save holds.
    _maxLevel = std::max(_maxLevel, next);
    if (_maxLevel > totalLevel) {
        // Past the last level the player stays on it.
        _currentLevel = 1;
        _maxLevel = 1;
    } else {
        // Reached up to and including the last level. With 50 levels the step from 49 stores 50,
        // while the step from 50 to 51 stores nothing and the save keeps 50.
        SetLevelGame(next);
    }
    // Spent in both branches, so the call uses up the guard even when no level was stored.
    --_countDown;
}

// Shares its guard with AdvanceNormalLevel, so one re-arm allows one step in total, not one for
// each level type. LevelType::Normal matches neither branch and stores nothing, yet it still
// spends the guard.
void PlayerDataManager::AdvanceModeOrBonusLevel(LevelType levelType) {
    if (_countDown != 1) {
        return;
    }
    if (levelType == LevelType::Bonus) {
        _currentLevel = GetDataLevelGameBonus() + 1;
        // _currentLevel now holds the Bonus number. It is one field for all level types, so it
        // tells the level last advanced to, of whichever type.
        SetLevelGameBonusAndMode(_currentLevel, LevelType::Bonus);
    } else if (levelType == LevelType::Mode) {
        _currentLevel = GetDataLevelGameMode() + 1;
        SetLevelGameBonusAndMode(_currentLevel, LevelType::Mode);
    }
    --_countDown;
}

int PlayerDataManager::CurrentLevelBonus() const {
    return StoredCounter::Read(Helper::CURRENT_LEVEL_BONUS);
}
void PlayerDataManager::SetCurrentLevelBonus(int value) {
    PlayerPrefs::SetInt(Helper::CURRENT_LEVEL_BONUS, value);
}
int PlayerDataManager::GetChooseLevel() const {
    return PlayerPrefs::GetInt(Helper::CHOOSE_LEVEL, 0);
}

// ---- coins and keys ------------------------------------------------------------

int PlayerDataManager::Gold() const {
    return PlayerPrefs::GetInt(Helper::GOLD, 0);
}

// AddGold and DeductGold both end here, so a change of balance through any of the three is
// reported as well as stored. The value is taken as given; the pinning happens in the callers.
void PlayerDataManager::SetGold(int value) {
    GameAnalytics::SetUserProperty("coins", std::to_string(value));
    PlayerPrefs::SetInt(Helper::GOLD, value);
}

void PlayerDataManager::AddGold(int goldBonus) {
    SetGold(SaturatingSum(Gold(), goldBonus));
}

void PlayerDataManager::DeductGold(int goldBonus) {
    const int balance = Gold();
    if (balance < 0) {
        SetGold(0);
        return;
    }
    // Widened before the sign is turned, because the negative of INT_MIN does not fit in an int.
    // From a balance of 100, a price of 30 stores 70 and a price of 250 stores -150, which the
    // next deduction would set to 0.
    SetGold(SaturatingSum(balance, -static_cast<std::int64_t>(goldBonus)));
}

int PlayerDataManager::Key() const {
    return PlayerPrefs::GetInt(Helper::KEY, 0);
}
void PlayerDataManager::SetKey(int value) {
    PlayerPrefs::SetInt(Helper::KEY, value);
}

// ---- owned and equipped items ------------------------------------------------------

bool PlayerDataManager::IsSkinItemUnlocked(int id) const {
    return IsOne(KeyWithId(Helper::SUBMIT_SKIN, id), 0);
}
// Takes no value, so it can only grant a skin. Toilets and daily rewards below work the same way
// under prefixes of their own, so equal ids do not collide between the three.
void PlayerDataManager::SetSkinItemUnlocked(int id) {
    PlayerPrefs::SetInt(KeyWithId(Helper::SUBMIT_SKIN, id), 1);
}
bool PlayerDataManager::IsToiletItemUnlocked(int id) const {
    return IsOne(KeyWithId(Helper::SUBMIT_TOILET, id), 0);
}
void PlayerDataManager::SetToiletItemUnlocked(int id) {
    PlayerPrefs::SetInt(KeyWithId(Helper::SUBMIT_TOILET, id), 1);
}
bool PlayerDataManager::IsRewardItemUnlocked(int id) const {
    return IsOne(KeyWithId(Helper::SUBMIT_REWARD, id), 0);
}
void PlayerDataManager::SetRewardItemUnlocked(int id) {
    PlayerPrefs::SetInt(KeyWithId(Helper::SUBMIT_REWARD, id), 1);
}

// Equipped items are kept as text, unlike the unlock flags, which are looked up by number. Neither
// the getter nor the setter checks that the item is unlocked.
std::string PlayerDataManager::MenSkin() const {
    return PlayerPrefs::GetString(Helper::MEN_SKIN);
}
void PlayerDataManager::SetMenSkin(std::string_view value) {
    PlayerPrefs::SetString(Helper::MEN_SKIN, value);
}
std::string PlayerDataManager::GirlSkin() const {
    return PlayerPrefs::GetString(Helper::GIRL_SKIN);
}
void PlayerDataManager::SetGirlSkin(std::string_view value) {
    PlayerPrefs::SetString(Helper::GIRL_SKIN, value);
}
std::string PlayerDataManager::MenToilet() const {
    return PlayerPrefs::GetString(Helper::MEN_TOILET);
}
void PlayerDataManager::SetMenToilet(std::string_view value) {
    PlayerPrefs::SetString(Helper::MEN_TOILET, value);
}
std::string PlayerDataManager::GirlToilet() const {
    return PlayerPrefs::GetString(Helper::GIRL_TOILET);
}
void PlayerDataManager::SetGirlToilet(std::string_view value) {
    PlayerPrefs::SetString(Helper::GIRL_TOILET, value);
}

// `prefix` is in fact the ending of the key: it is added after "choose_item_". Reader and writer
// must pass the same text to meet at the same entry.
std::string PlayerDataManager::GetChooseItemPrefix(std::string_view prefix) const {
    return PlayerPrefs::GetString(Join(Helper::CHOOSE_ITEM_PREFIX, prefix));
}
void PlayerDataManager::SetChooseItemPrefix(std::string_view prefix, std::string_view value) {
    PlayerPrefs::SetString(Join(Helper::CHOOSE_ITEM_PREFIX, prefix), value);
}
// Built like the key above, but no underscore is supplied: "1" leads to
// "storage_unlock_skin_reward1", and an empty text to the bare key.
std::string PlayerDataManager::GetCurStorageNewSkinPrefix(std::string_view prefix) const {
    return PlayerPrefs::GetString(Join(Helper::STORAGE_UNLOCK_SKIN_REWARD, prefix));
}
void PlayerDataManager::SetCurStorageNewSkinPrefix(std::string_view prefix, std::string_view value) {
    PlayerPrefs::SetString(Join(Helper::STORAGE_UNLOCK_SKIN_REWARD, prefix), value);
}

// ---- unlock offers and counters --------------------------------------------------------

int PlayerDataManager::UnlockSkinReward() const {
    return StoredCounter::Read(Helper::UNLOCK_SKIN_REWARD);
}
// Stores the number unchecked, as the other counter setters here do; what StoredCounter does with
// it happens on the next read.
void PlayerDataManager::SetUnlockSkinReward(int value) {
    PlayerPrefs::SetInt(Helper::UNLOCK_SKIN_REWARD, value);
}
int PlayerDataManager::UnlockToiletReward1() const {
    return StoredCounter::Read(kUnlockToiletReward1);
}
void PlayerDataManager::SetUnlockToiletReward1(int value) {
    PlayerPrefs::SetInt(kUnlockToiletReward1, value);
}
int PlayerDataManager::UnlockToiletReward2() const {
    return StoredCounter::Read(kUnlockToiletReward2);
}
void PlayerDataManager::SetUnlockToiletReward2(int value) {
    PlayerPrefs::SetInt(kUnlockToiletReward2, value);
}
int PlayerDataManager::UnlockSkinShop() const {
    return StoredCounter::Read(Helper::UNLOCK_SKIN_SHOP);
}
void PlayerDataManager::SetUnlockSkinShop(int value) {
    PlayerPrefs::SetInt(Helper::UNLOCK_SKIN_SHOP, value);
}
int PlayerDataManager::UnlockToiletShop() const {
    return StoredCounter::Read(Helper::UNLOCK_TOILET_SHOP);
}
void PlayerDataManager::SetUnlockToiletShop(int value) {
    PlayerPrefs::SetInt(Helper::UNLOCK_TOILET_SHOP, value);
}
// Returned as the plain stored number, 0 when nothing was stored, and not turned into a bool.
// Callers compare it themselves, so a new value written here has to suit their comparisons.
int PlayerDataManager::SubmitUnlockSkin() const {
    return PlayerPrefs::GetInt(kSubmitUnlockSkin, 0);
}
void PlayerDataManager::SetSubmitUnlockSkin(int value) {
    PlayerPrefs::SetInt(kSubmitUnlockSkin, value);
}
int PlayerDataManager::SubmitChooseToilet() const {
    return PlayerPrefs::GetInt(kSubmitChooseToilet, 0);
}
void PlayerDataManager::SetSubmitChooseToilet(int value) {
    PlayerPrefs::SetInt(kSubmitChooseToilet, value);
}
int PlayerDataManager::GetIndexShowChooseSkinOrToilet() const {
    return StoredCounter::Read(kIndexShowChooseSkinOrToilet);
}
void PlayerDataManager::SetIndexShowChooseSkinOrToilet(int value) {
    PlayerPrefs::SetInt(kIndexShowChooseSkinOrToilet, value);
}
// The IsOpenUI values are plain numbers too and start at 0. They do not pass through IsOne, so a 2
// stays distinguishable from a 1.
int PlayerDataManager::IsOpenUIChooseSkinInGame() const {
    return PlayerPrefs::GetInt(kOpenUIChooseSkinInGame, 0);
}
void PlayerDataManager::SetIsOpenUIChooseSkinInGame(int value) {
    PlayerPrefs::SetInt(kOpenUIChooseSkinInGame, value);
}
int PlayerDataManager::IsOpenUIChooseToilet() const {
    return PlayerPrefs::GetInt(kOpenUIChooseToilet, 0);
}
void PlayerDataManager::SetIsOpenUIChooseToilet(int value) {
    PlayerPrefs::SetInt(kOpenUIChooseToilet, value);
}
int PlayerDataManager::IsOpenUIRate() const {
    return PlayerPrefs::GetInt(kOpenUIRate, 0);
}
void PlayerDataManager::SetIsOpenUIRate(int value) {
    PlayerPrefs::SetInt(kOpenUIRate, value);
}
int PlayerDataManager::IsOpenUIPlayLevelMode() const {
    return PlayerPrefs::GetInt(kOpenUILevelMode, 0);
}
void PlayerDataManager::SetIsOpenUIPlayLevelMode(int value) {
    PlayerPrefs::SetInt(kOpenUILevelMode, value);
}
int PlayerDataManager::IsOpenUIPlayLevelBonus() const {
    return PlayerPrefs::GetInt(kOpenUILevelBonus, 0);
}
void PlayerDataManager::SetIsOpenUIPlayLevelBonus(int value) {
    PlayerPrefs::SetInt(kOpenUILevelBonus, value);
}
int PlayerDataManager::ShowRate() const {
    return StoredCounter::Read(Helper::SHOW_RATE);
}
void PlayerDataManager::SetShowRate(int value) {
    PlayerPrefs::SetInt(Helper::SHOW_RATE, value);
}
int PlayerDataManager::ShowUIChooseToilet() const {
    return StoredCounter::Read(Helper::SHOW_UI_CHOOSE_TOILET);
}
void PlayerDataManager::SetShowUIChooseToilet(int value) {
    PlayerPrefs::SetInt(Helper::SHOW_UI_CHOOSE_TOILET, value);
}
int PlayerDataManager::SubmitRate() const {
    return PlayerPrefs::GetInt(Helper::SUBMIT_RATE, 0);
}
void PlayerDataManager::SetSubmitRate(int value) {
    PlayerPrefs::SetInt(Helper::SUBMIT_RATE, value);
}
// The one value in this class kept as a float, so it has its own read helper and is written with
// SetFloat. Keep the pair together when changing either.
float PlayerDataManager::ScoreReward() const {
    return StoredCounter::ReadProgress(Helper::TOTAL_REWARD_POINT);
}
void PlayerDataManager::SetScoreReward(float value) {
    PlayerPrefs::SetFloat(Helper::TOTAL_REWARD_POINT, value);
}

// ---- daily reward ------------------------------------------------------------------------

int PlayerDataManager::ItemDailyRewardSubmit() const {
    return StoredCounter::Read(Helper::ITEM_DAILY_REWARD_SUBMIT);
}
void PlayerDataManager::SetItemDailyRewardSubmit(int value) {
    PlayerPrefs::SetInt(Helper::ITEM_DAILY_REWARD_SUBMIT, value);
}
int PlayerDataManager::ItemDailyRewardSkinAndGift() const {
    return PlayerPrefs::GetInt(Helper::ITEM_DAILY_REWARD_SKIN_AND_GIFT, 0);
}
void PlayerDataManager::SetItemDailyRewardSkinAndGift(int value) {
    PlayerPrefs::SetInt(Helper::ITEM_DAILY_REWARD_SKIN_AND_GIFT, value);
}
int PlayerDataManager::CountTotalInGame() const {
    return StoredCounter::Read(Helper::COUNT_TOTAL_IN_GAME);
}
void PlayerDataManager::SetCountTotalInGame(int value) {
    PlayerPrefs::SetInt(Helper::COUNT_TOTAL_IN_GAME, value);
}

// The fallback is formatted like a real claim, so LastTimeClaimTime can parse the result without a
// special case for a player who never claimed.
std::string PlayerDataManager::LastTimeClaim() const {
    return PlayerPrefs::GetString(Helper::LAST_TIME_CLAIM,
                                  engine::LocalClock::Format(engine::LocalDateTime::Earliest()));
}
void PlayerDataManager::SetLastTimeClaim(std::string_view value) {
    PlayerPrefs::SetString(Helper::LAST_TIME_CLAIM, value);
}

engine::LocalDateTime PlayerDataManager::LastTimeClaimTime() const {
    // SetLastTimeClaim accepts any text, so parsing can fail here; the earliest date then stands
    // in, just as for a missing entry.
    return engine::LocalClock::Parse(LastTimeClaim()).value_or(engine::LocalDateTime::Earliest());
}
void PlayerDataManager::SetLastTimeClaimTime(const engine::LocalDateTime& time) {
    SetLastTimeClaim(engine::LocalClock::Format(time));
}
bool PlayerDataManager::IsDailyRewardDue(const engine::LocalDateTime& now) const {
    // Strictly more than a day: after a claim at 10:00:00, 10:00:00 on the next day is still too
    // early and 10:00:01 is due. The earliest date lies far more than a day back, so a first claim
    // is due at once.
    return engine::LocalClock::SecondsBetween(LastTimeClaimTime(), now) > kSecondsPerDay;
}

// ---- settings and app flags ----------------------------------------------------------------

bool PlayerDataManager::SoundSetting() const {
    // Sound, music and vibration default to 1, so a new player starts with all three on.
    return IsOne(Helper::SOUND_SETTING, 1);
}
void PlayerDataManager::SetSoundSetting(bool value) {
    StoreFlag(Helper::SOUND_SETTING, value);
}
bool PlayerDataManager::MusicSetting() const {
    return IsOne(Helper::MUSIC_SETTING, 1);
}
void PlayerDataManager::SetMusicSetting(bool value) {
    StoreFlag(Helper::MUSIC_SETTING, value);
}
bool PlayerDataManager::VibrateSetting() const {
    return IsOne(Helper::VIBRATION_SETTING, 1);
}
void PlayerDataManager::SetVibrateSetting(bool value) {
    StoreFlag(Helper::VIBRATION_SETTING, value);
}
// Defaults to true, so a new save counts as the first time in the game until
// SetIsFirstInGame(false) is called.
bool PlayerDataManager::IsFirstInGame() const {
    return IsOne(Helper::IS_FIRST_IN_GAME, 1);
}
void PlayerDataManager::SetIsFirstInGame(bool value) {
    StoreFlag(Helper::IS_FIRST_IN_GAME, value);
}
bool PlayerDataManager::IsOpenMazeMode() const {
    return IsOne(Helper::IS_OPEN_MAZE_MODE, 1);
}
void PlayerDataManager::SetIsOpenMazeMode(bool value) {
    StoreFlag(Helper::IS_OPEN_MAZE_MODE, value);
}
// Holds a number, not a flag: 3 counts as available here, where IsOne would say no. A save without
// the key reads 1, so a new player has a spin, and SetFreeSpin(0) takes it away.
bool PlayerDataManager::FreeSpin() const {
    return PlayerPrefs::GetInt(kFreeSpin, 1) > 0;
}
void PlayerDataManager::SetFreeSpin(int value) {
    PlayerPrefs::SetInt(kFreeSpin, value);
}
// Off until the setter has been called once. This class has no dedicated way to turn it off again,
// and the same goes for GDPRAsked.
bool PlayerDataManager::IsNoAds() const {
    return IsOne(kNoAds, 0);
}
void PlayerDataManager::SetIsNoAds(bool /*value*/) {
    PlayerPrefs::SetInt(kNoAds, 1);
}
bool PlayerDataManager::GDPRAsked() const {
    return IsOne(kGdprAsked, 0);
}
void PlayerDataManager::SetGDPRAsked(bool /*value*/) {
    PlayerPrefs::SetInt(kGdprAsked, 1);
}

// Opens the flag form to keys of the caller's choosing. They share the store with the keys above,
// so a name already used for a counter would read as true only while that counter is 1, and
// SetBool would overwrite it.
bool PlayerDataManager::GetBool(std::string_view key, bool defaultValue) const {
    return IsOne(key, defaultValue ? 1 : 0);
}
void PlayerDataManager::SetBool(std::string_view key, bool value) {
    StoreFlag(key, value);
}
