#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/GameEnums.h"
#include "engine/platform/LocalDateTime.h"
#include "engine/runtime/Component.h"

// The player's persistent record: a typed face over engine::PlayerPrefs.
// Every get reads the store and every set writes it at once; nothing is kept
// here but the one-shot guard of the level advance, so a value changed by one
// screen is what every other screen reads next.
//
// Singleton: Awake registers the component; a later one replaces the
// registration. OnDestroy clears it when it still names this one.
class PlayerDataManager : public engine::Component {
public:
    static PlayerDataManager* Instance() { return S_instance; }

    void Awake() override;
    void OnDestroy() override;

    // ---- level progress ----------------------------------------------------
    int GetDataLevelGame() const;
    // Sets the "level" user property, then stores the level.
    void SetLevelGame(int level);
    int GetDataLevelGameMode() const;
    int GetDataLevelGameBonus() const;
    // Mode and Bonus store their counter; Normal does nothing.
    void SetLevelGameBonusAndMode(int level, LevelType levelType);
    // The guarded one-step advances of a won or skipped level; at most one
    // takes effect between two re-arms of CountDown. `levelConstraint` is the
    // game manager's record of level counts (anything with CountLevelGame()).
    template <class Constraint>
    void SetDataLevelGame(const Constraint& levelConstraint) {
        AdvanceNormalLevel(levelConstraint.CountLevelGame());
    }
    template <class Constraint>
    void SetDataLevelGameModeAndBonus(const Constraint& /*levelConstraint*/, LevelType levelType) {
        AdvanceModeOrBonusLevel(levelType);
    }
    void AdvanceNormalLevel(int totalLevel);
    void AdvanceModeOrBonusLevel(LevelType levelType);
    int CountDown() const { return _countDown; }
    void SetCountDown(int value) { _countDown = value; }
    int CurrentLevel() const { return _currentLevel; }
    int MaxLevel() const { return _maxLevel; }
    int CurrentLevelBonus() const;
    void SetCurrentLevelBonus(int value);
    int GetChooseLevel() const;

    // ---- coins and keys ------------------------------------------------------
    int Gold() const;
    // Sets the "coins" user property, then stores the balance.
    void SetGold(int value);
    // Saturates at the int limits: the balance never wraps round.
    void AddGold(int goldBonus);
    // A negative balance becomes 0 and nothing is taken; otherwise the
    // amount is taken without a floor (down to INT_MIN, never wrapping), so
    // callers check the price first.
    void DeductGold(int goldBonus);
    int Key() const;
    void SetKey(int value);

    // ---- owned and equipped items --------------------------------------------
    bool IsSkinItemUnlocked(int id) const;
    void SetSkinItemUnlocked(int id);
    bool IsToiletItemUnlocked(int id) const;
    void SetToiletItemUnlocked(int id);
    bool IsRewardItemUnlocked(int id) const;
    void SetRewardItemUnlocked(int id);
    std::string MenSkin() const;
    void SetMenSkin(std::string_view value);
    std::string GirlSkin() const;
    void SetGirlSkin(std::string_view value);
    std::string MenToilet() const;
    void SetMenToilet(std::string_view value);
    std::string GirlToilet() const;
    void SetGirlToilet(std::string_view value);
    std::string GetChooseItemPrefix(std::string_view prefix) const;
    void SetChooseItemPrefix(std::string_view prefix, std::string_view value);
    std::string GetCurStorageNewSkinPrefix(std::string_view prefix) const;
    void SetCurStorageNewSkinPrefix(std::string_view prefix, std::string_view value);

    // ---- unlock offers and counters --------------------------------------------
    int UnlockSkinReward() const;
    void SetUnlockSkinReward(int value);
    int UnlockToiletReward1() const;
    void SetUnlockToiletReward1(int value);
    int UnlockToiletReward2() const;
    void SetUnlockToiletReward2(int value);
    int UnlockSkinShop() const;
    void SetUnlockSkinShop(int value);
    int UnlockToiletShop() const;
    void SetUnlockToiletShop(int value);
    int SubmitUnlockSkin() const;
    void SetSubmitUnlockSkin(int value);
    int SubmitChooseToilet() const;
    void SetSubmitChooseToilet(int value);
    int GetIndexShowChooseSkinOrToilet() const;
    void SetIndexShowChooseSkinOrToilet(int value);
    int IsOpenUIChooseSkinInGame() const;
    void SetIsOpenUIChooseSkinInGame(int value);
    int IsOpenUIChooseToilet() const;
    void SetIsOpenUIChooseToilet(int value);
    int IsOpenUIRate() const;
    void SetIsOpenUIRate(int value);
    int IsOpenUIPlayLevelMode() const;
    void SetIsOpenUIPlayLevelMode(int value);
    int IsOpenUIPlayLevelBonus() const;
    void SetIsOpenUIPlayLevelBonus(int value);
    int ShowRate() const;
    void SetShowRate(int value);
    int ShowUIChooseToilet() const;
    void SetShowUIChooseToilet(int value);
    int SubmitRate() const;
    void SetSubmitRate(int value);
    float ScoreReward() const;
    void SetScoreReward(float value);

    // ---- daily reward ------------------------------------------------------------
    int ItemDailyRewardSubmit() const;
    void SetItemDailyRewardSubmit(int value);
    int ItemDailyRewardSkinAndGift() const;
    void SetItemDailyRewardSkinAndGift(int value);
    int CountTotalInGame() const;
    void SetCountTotalInGame(int value);
    // Local time "YYYY-MM-DDTHH:MM:SS"; never claimed reads as the earliest date.
    std::string LastTimeClaim() const;
    void SetLastTimeClaim(std::string_view value);
    // The stored time, or the earliest date when it is missing or unreadable.
    engine::LocalDateTime LastTimeClaimTime() const;
    void SetLastTimeClaimTime(const engine::LocalDateTime& time);
    // More than a rolling 24 hours since the last claim.
    bool IsDailyRewardDue(const engine::LocalDateTime& now) const;

    // ---- settings and app flags ------------------------------------------------------
    bool SoundSetting() const;
    void SetSoundSetting(bool value);
    bool MusicSetting() const;
    void SetMusicSetting(bool value);
    bool VibrateSetting() const;
    void SetVibrateSetting(bool value);
    bool IsFirstInGame() const;
    void SetIsFirstInGame(bool value);
    bool IsOpenMazeMode() const;
    void SetIsOpenMazeMode(bool value);
    bool FreeSpin() const;
    void SetFreeSpin(int value);
    // Both only ever turn on: the setters store 1 whatever they are given.
    bool IsNoAds() const;
    void SetIsNoAds(bool value);
    bool GDPRAsked() const;
    void SetGDPRAsked(bool value);

    bool GetBool(std::string_view key, bool defaultValue) const;
    void SetBool(std::string_view key, bool value);

private:
    static inline PlayerDataManager* S_instance = nullptr;

    int _countDown = 1;
    int _currentLevel = 1;
    int _maxLevel = INT_MIN;
};
