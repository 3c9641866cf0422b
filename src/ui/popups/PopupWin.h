#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"
#include "data/ShopData.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Vec2.h"
#include "engine/tween/Tween.h"
#include "ui/popups/CoinFlight.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class Button;
class ComponentRegistry;
class GameObject;
class SkeletonAnimation;
class UiImage;
class UiText;
}  // namespace engine
class ShowInterstitialController;
class ShowMrecController;
class ShowRewardedController;

// The popup of a won level (template 5): the level, the payout flown into
// the coin counter, the unlock bar that leads to a free skin, the player's
// characters, and the follow-up offers stacked above it. Next, Replay and
// Home move on; the extra-coins advert pays 50 more and moves on by itself.
//
// The payout of a win is stored exactly once, the moment the popup opens
// (and the extra coins the moment the advert grants them), so a quit at any
// later moment keeps them; the popup's coin counter shows them when the
// first coin of the flight lands, or when the popup goes away before that.
// Showing the popup again after a full screen covered it pays nothing more.
//
// Button commands: "ShowInterNextGame", "ShowInterRetryGame", "BackGame",
// "OpenBuildToilet", "ShowX3Coin". The ad controllers are bound when it wakes.
class PopupWin : public UIGameCtrl<PopupWin> {
public:
    // Template numbers of what the popup opens.
    static constexpr int kToiletBuildTemplate = 3;
    static constexpr int kBonusLevelTemplate = 7;
    static constexpr int kSuggestSpecialTemplate = 8;
    static constexpr int kUnlockNewItemTemplate = 9;
    static constexpr int kCongratulationBonusTemplate = 15;

    static constexpr int kCoinsPerFlight = 15;
    static constexpr float kRewardStep = 0.2f;  // unlock progress per counted win
    static constexpr float kNextDelay = 1.8f;   // Next waits this long after it was disabled
    static constexpr float kBarTweenTime = 1.0f;

    static void Register(engine::ComponentRegistry& registry);

    void NextGame();
    void ShowInterNextGame();
    void Retry();
    void ShowInterRetryGame();
    void BackGame();
    void OpenBuildToilet();
    void ShowX3Coin();
    void OnGetX3CoinRewardClosedAds(bool isSuccess);
    void getX3Coin();
    void IncreaseTotalReward();
    void AddCoins(engine::Vec2 collectedCoinPosition, int amount) { Animate(collectedCoinPosition, amount); }
    // A flight of `amount` coins from a canvas point to the coin counter.
    void Animate(engine::Vec2 collectedCoinPosition, int amount);

    engine::UiText* TxtLevel() const { return txtLevel.Get(); }
    engine::UiText* TxtCoin() const { return txtCoin.Get(); }
    engine::UiImage* LoadingReward() const { return _loadingReward.Get(); }
    engine::UiImage* ImageReward() const { return _imageReward.Get(); }
    engine::Button* BtnNext() const { return _btnNext.Get(); }
    int IndexReward() const { return _indexReward; }
    bool IsReward() const { return isReward; }
    bool IsPayoutPending() const { return _addCount == 1; }
    size_t PooledCoins() const { return coinFlight_.Pooled(); }
    // For tests: the scatter and flight times come from here.
    void SeedRandom(std::uint64_t seed) { coinFlight_.SeedRandom(seed); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUiCommand(std::string_view command) override;

private:
    void SetUpOnce();
    void BindAds();
    void Open();
    void ShowCaptions();
    engine::Routine InitPopupWin();
    engine::Routine DelayCollectCoin();
    engine::Routine DelayShowUnlockSkin();
    engine::Routine DelayShowPopupPlayMode();
    engine::Routine DelayShowPopupCongratulationBonus();
    engine::Routine DelayShowPopupPlayBonus();
    engine::Routine DelayNextGame();
    engine::Routine WaitThenOpen(float seconds, int indexUI, bool open);

    void ShowLevelFourBar();
    void UnlockMazeAndShowBar();
    void ShowPortraits();
    void ShowImageReward();
    void CheckBonusChest();
    void CheckSpecialMode();
    void CheckBonusLevel();
    void OnCoinLanded();
    void Credit();
    void ShowPayout();
    void TweenBar(float to);
    void SetNextInteractable(bool interactable);
    void OpenDialog(int indexUI);
    bool IsOnStack() const;

    engine::Ref<engine::Button> _btnNext;
    engine::Ref<engine::Button> _btnBuildToilet;
    engine::Ref<engine::UiImage> _loadingReward;
    engine::Ref<engine::UiImage> _imageReward;
    std::vector<ShopData> _shopDatas;
    EquipmentType _rewardtype = EquipmentType::SKIN;
    engine::Ref<engine::UiText> txtCoin;
    int _indexReward = 0;
    engine::Ref<engine::GameObject> _pointSpawn;
    engine::Ref<engine::UiText> txtLevel;
    engine::Ref<engine::SkeletonAnimation> _imgBoy;
    engine::Ref<engine::SkeletonAnimation> _imgGirl;
    engine::Ref<engine::SkeletonAnimation> _imgHand;
    engine::Ref<engine::UiImage> _imgToilet;
    engine::Ref<ShowInterstitialController> showInterstitialNextGame;
    engine::Ref<ShowInterstitialController> showInterstitialRetryGame;
    engine::Ref<ShowRewardedController> showRewardX3Coin;
    engine::Ref<ShowMrecController> showMrecController;
    bool isX3Coin = false;
    engine::Ref<engine::GameObject> pileOfCoins;
    engine::Ref<engine::GameObject> pileOfCoinsReward;
    // The coin template, target, pool size and flight parameters.
    CoinFlightSettings coinFlightSettings_;
    CoinFlight coinFlight_;
    float _countAddCoin = 1.0f;
    int _addCount = 1;
    int _idSkin = 0;
    int countSpawnFx = 1;
    std::string _imgRewardDefault;
    bool isReward = false;
    engine::Ref<engine::GameObject> _loadingBar;
    engine::Ref<engine::GameObject> _imageRewardLoadingBar;
    float countActiveNext = kNextDelay;
    bool isActiveLoadingSkin = false;

    engine::Tween barTween_;
    float barTarget_ = -1.0f;
    bool setUp_ = false;
    bool barFull_ = false;  // this win filled the bar: shown full, stored as 0
    int heldBack_ = 0;      // stored coins the counter shows only when they land
    bool listening_ = false;
};
