/*
 * Takes a won level from its payout to the player's next move. Opening stores the coins and starts
 * two routines: one flies coins to the counter, the other sets up the bar, the portraits and the
 * follow-up offers over several frames. The INCREASE_REWARD_UNLOCK event fills the bar and may
 * queue a skin or bonus popup. Progress is kept in PlayerDataManager and the play-mode flags in
 * GameManager. Awake must have set the popup up before OnEnable has any effect, and OnDisable
 * re-arms the counters for the next opening.
 */
#include "ui/popups/PopupWin.h"

#include <string>

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/Constants.h"
#include "data/GameAnalytics.h"
#include "data/GameCatalogs.h"
#include "data/PlayerDataManager.h"
#include "data/ShopDataSO.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTween.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "services/ads/ShowInterstitialController.h"
#include "services/ads/ShowMrecController.h"
#include "services/ads/ShowRewardedController.h"
#include "services/sound/SoundManager.h"
#include "services/spawn/AssetSpawner.h"
#include "services/waits/Yielders.h"
#include "ui/popups/CharacterPortraits.h"
#include "ui/screens/CurrentLevel.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

namespace {

constexpr int kCelebrationEffect = 0;
constexpr int kLevelFourBar = 4;     // the bar first shows, at half, after this level
constexpr int kMazeUnlockLevel = 7;  // winning it (or any later one) opens the maze levels
// CheckBonusLevel offers a bonus after level numbers divisible by this, such as 3, 6 and 9.
constexpr int kBonusEvery = 3;
constexpr float kHalfBar = 0.5f;
constexpr float kUnlockWait = 0.25f;
constexpr float kChestWait = 0.25f;
constexpr float kSpecialModeWait = 0.5f;
constexpr float kBonusWait = 1.0f;
constexpr float kCollectWait = 0.5f;
// Counted from the launch of the extra coins, not from their landing.
constexpr float kAutoNextWait = 1.5f;

void ResetLevelState(GameManager& gm) {
    if (LevelManager* manager = gm.CurrentLevelManager())
        manager->ResetLevelState();
}

}  // namespace

void PopupWin::Register(engine::ComponentRegistry& registry) {
    auto fields = registry.Register<PopupWin>("PopupWin");
    fields.Field("_btnNext", &PopupWin::_btnNext)
        .Field("_btnBuildToilet", &PopupWin::_btnBuildToilet)
        .Field("_loadingReward", &PopupWin::_loadingReward)
        .Field("_imageReward", &PopupWin::_imageReward)
        .Field("_rewardtype", &PopupWin::_rewardtype)
        .Field("txtCoin", &PopupWin::txtCoin)
        .Field("_pointSpawn", &PopupWin::_pointSpawn)
        .Field("txtLevel", &PopupWin::txtLevel)
        .Field("_imgBoy", &PopupWin::_imgBoy)
        .Field("_imgGirl", &PopupWin::_imgGirl)
        .Field("_imgHand", &PopupWin::_imgHand)
        .Field("_imgToilet", &PopupWin::_imgToilet)
        .Field("showInterstitialNextGame", &PopupWin::showInterstitialNextGame)
        .Field("showInterstitialRetryGame", &PopupWin::showInterstitialRetryGame)
        .Field("showRewardX3Coin", &PopupWin::showRewardX3Coin)
        .Field("showMrecController", &PopupWin::showMrecController)
        .Field("pileOfCoins", &PopupWin::pileOfCoins)
        .Field("pileOfCoinsReward", &PopupWin::pileOfCoinsReward)
        .Field("_imgRewardDefault", &PopupWin::_imgRewardDefault)
        .Field("_loadingBar", &PopupWin::_loadingBar)
        .Field("_imageRewardLoadingBar", &PopupWin::_imageRewardLoadingBar);
    CoinFlight::RegisterFields(fields, &PopupWin::coinFlightSettings_);
}

// ---------------------------------------------------------------- set-up

void PopupWin::Awake() {
    UIGameCtrl<PopupWin>::Awake();
    // A second copy of the popup is not the instance, so its setUp_ stays false and its OnEnable
    // returns at once: it neither pays nor listens.
    if (Instance() == this)
        SetUpOnce();
}

void PopupWin::SetUpOnce() {
    setUp_ = true;
    coinFlight_.SetUp(Object(), coinFlightSettings_);
    BindAds();
    if (auto* build = _btnBuildToilet.Get())
        build->CallOnClick(*this, &PopupWin::OpenBuildToilet);
}

void PopupWin::BindAds() {
    // The callbacks hold a Ref and test it before use, because an advert can finish after the
    // popup is gone.
    engine::Ref<PopupWin> self(this);
    if (auto* ad = showInterstitialNextGame.Get())
        ad->SetOnFinished([self] {
            if (self)
                self->NextGame();
        });
    if (auto* ad = showInterstitialRetryGame.Get())
        ad->SetOnFinished([self] {
            if (self)
                self->Retry();
        });
    if (auto* ad = showRewardX3Coin.Get()) {
        ad->SetOnRewardedAdsClosed([self](bool rewarded) {
            if (self)
                self->OnGetX3CoinRewardClosedAds(rewarded);
        });
    }
}

void PopupWin::OnDestroy() {
    // Undoes the binding made in SetUpOnce, so a button that outlives the popup cannot call into
    // it.
    if (auto* build = _btnBuildToilet.Get())
        build->OnClick().UnsubscribeAll(this);
    UIGameCtrl<PopupWin>::OnDestroy();
}

void PopupWin::OnUiCommand(std::string_view command) {
    if (command == "ShowInterNextGame") {
        ShowInterNextGame();
    } else if (command == "ShowInterRetryGame") {
        ShowInterRetryGame();
    } else if (command == "BackGame") {
        BackGame();
    } else if (command == "ShowX3Coin") {
        ShowX3Coin();
    } else {
        UIGameCtrl<PopupWin>::OnUiCommand(command);
    }
}

// ---------------------------------------------------------------- opening and closing

void PopupWin::OnEnable() {
    if (!setUp_)
        return;
    EventManager::StartListening(EventConstants::INCREASE_REWARD_UNLOCK,
                                 EventCallback(this, &PopupWin::IncreaseTotalReward));
    // Pairs OnDisable with an OnEnable that got this far; without it, a popup that was never set
    // up would reset shared data when hidden.
    listening_ = true;
    // Must come before Credit, which clears coinBonus: the caption adds that bonus to GOLD_WIN and
    // would otherwise show too little.
    ShowCaptions();
    // Shown again because a full screen above it closed: the win was already paid.
    UIManagerStack* stack = UIManagerStack::Instance();
    const bool shownAgain = stack && stack->Top() == this;
    if (!shownAgain) {
        // Opens the gate for one flight in Animate. _addCount turns 1 in Credit, which marks the
        // payout as stored but not yet shown.
        _countAddCoin = 1.0f;
        _addCount = 0;
        Credit();  // stored the moment it is earned; a quit from here on keeps it
        StartRoutine(DelayCollectCoin());
    }
    // Runs on a repeated showing too, so the bar, the portraits and the offers are checked again
    // even though nothing is paid.
    StartRoutine(InitPopupWin());
}

void PopupWin::ShowCaptions() {
    GameManager* gm = GameManager::Instance();
    const int payout = (gm ? gm->coinBonus : 0) + Constants::GOLD_WIN;
    if (auto* coins = txtCoin.Get())
        coins->SetText("+" + std::to_string(payout));
    if (auto* label = txtLevel.Get())
        label->SetText(CurrentLevel::Caption());
}

void PopupWin::OnDisable() {
    if (!listening_)
        return;
    // Hidden before the first coin landed: the stored payout shows now.
    if (_addCount == 1)
        ShowPayout();
    // From here on the popup is made ready for its next opening: Next gets its full delay back and
    // the celebration effect may play once more.
    isActiveLoadingSkin = false;
    countActiveNext = kNextDelay;
    countSpawnFx = 1;
    // IncreaseTotalReward has already stored 0 for a bar it filled; the second test also catches a
    // stored score of 1 or more that came from elsewhere.
    if (PlayerDataManager* data = PlayerDataManager::Instance();
        data && (barFull_ || data->ScoreReward() >= 1.0f)) {
        data->SetScoreReward(0.0f);
        barFull_ = false;
        TweenBar(0.0f);
    }
    isX3Coin = false;
    if (auto* ads = KorbaltFoundation::Ads::AdsMediationController::Existing(); ads && showMrecController) {
        ads->ForceHideMrec();
    }
    // Has to follow the ShowPayout above, which lowers this to 0 and so would leave the gate in
    // Animate shut.
    _countAddCoin = 1.0f;
    EventManager::StopListening(EventConstants::INCREASE_REWARD_UNLOCK,
                                EventCallback(this, &PopupWin::IncreaseTotalReward));
    listening_ = false;
}

// Four steps, one frame apart.
engine::Routine PopupWin::InitPopupWin() {
    ShowLevelFourBar();
    co_await engine::NextFrame();
    UnlockMazeAndShowBar();
    co_await engine::NextFrame();
    ShowPortraits();
    // Once the count of claimed skins reaches the total, the stored mark stops IncreaseTotalReward
    // from filling the bar, and isReward stops Update from moving it. This has to happen before
    // ShowImageReward, which reads isReward to choose the default picture.
    if (PlayerDataManager* data = PlayerDataManager::Instance();
        data && data->UnlockSkinShop() == Constants::TOTAL_SKIN_SHOP) {
        data->SetSubmitUnlockSkin(1);
        isReward = true;
    }
    co_await engine::NextFrame();
    ShowImageReward();
    CheckBonusChest();
    CheckSpecialMode();
}

void PopupWin::ShowLevelFourBar() {
    if (CurrentLevel::Number() != kLevelFourBar)
        return;
    // Keeps Update from steering the bar back to the stored score on the next frame. The half bar
    // is for show only and is not stored.
    isActiveLoadingSkin = true;
    TweenBar(kHalfBar);
}

void PopupWin::UnlockMazeAndShowBar() {
    const int level = CurrentLevel::Number();
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (data && level >= kMazeUnlockLevel)
        data->SetIsOpenMazeMode(false);
    GameManager* gm = GameManager::Instance();
    // Without a GameManager the level counts as normal. A normal level 3 hides the bar and its
    // picture, level 4 and later show them, and maze or bonus levels hide them.
    const bool normal = !gm || (!gm->isPlayBonus && !gm->isPlayMode);
    const bool shown = normal && level >= kLevelFourBar;
    if (auto* bar = _loadingBar.Get())
        bar->SetActive(shown);
    if (auto* picture = _imageRewardLoadingBar.Get())
        picture->SetActive(shown);
}

void PopupWin::ShowPortraits() {
    CharacterPortraits::ShowPlayer(_imgBoy.Get(), _imgHand.Get(), _imgGirl.Get(), _imgToilet.Get());
}

// Picks the picture of the skin the bar leads to. The stored index selects an entry from the
// catalog list; when that skin is already owned, the index moves on by one and is stored. With 5
// entries, index 4 and that skin owned, the index becomes 5, which is past the end, so the default
// picture is shown. An index already outside the list on entry leaves the picture as it was.
void PopupWin::ShowImageReward() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    engine::UiImage* picture = _imageReward.Get();
    if (isReward) {
        TweenBar(0.0f);
        if (picture)
            picture->SetSprite(_imgRewardDefault);
        return;
    }
    if (!data)
        return;
    _indexReward = data->UnlockSkinReward();
    const std::vector<ShopData>* list = GameCatalogs::Shop().GetDataSkinByUnlockRewardAndCoin(_rewardtype);
    if (!list || _indexReward < 0 || _indexReward >= static_cast<int>(list->size()))
        return;
    _shopDatas = *list;
    _idSkin = _shopDatas[_indexReward].id;
    if (data->IsSkinItemUnlocked(_idSkin)) {
        data->SetUnlockSkinReward(data->UnlockSkinReward() + 1);
        _indexReward = data->UnlockSkinReward();
    }
    if (!picture)
        return;
    // The one-step skip may run past the list: then no skin is offered on the bar.
    // A catalog entry without a picture shows the default one rather than a blank.
    const bool inList = _indexReward < static_cast<int>(_shopDatas.size());
    const std::string sprite = inList ? _shopDatas[_indexReward].sprite : std::string();
    picture->SetSprite(sprite.empty() ? _imgRewardDefault : sprite);
}

// ---------------------------------------------------------------- follow-up popups

void PopupWin::CheckBonusChest() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->isOpenChest)
        return;
    // Cleared before the wait starts, so showing the popup again does not open the same chest
    // twice.
    gm->isOpenChest = false;
    StartRoutine(DelayShowPopupCongratulationBonus());
}

void PopupWin::CheckSpecialMode() {
    GameManager* gm = GameManager::Instance();
    if (!gm || CurrentLevel::Number() != kMazeUnlockLevel || gm->isPlayMode || gm->isPlayBonus)
        return;
    // NextGame stores the total plus one after the last maze level, so a player who has finished
    // them all gets no offer.
    if (gm->CurrentLevelMode() > Constants::TOTAL_GAME_LEVEL_MODE)
        return;
    SetNextInteractable(false);
    StartRoutine(DelayShowPopupPlayMode());
}

// Adds one step to the stored score. Starting from empty, four calls store 0.2, 0.4, 0.6 and 0.8;
// the fifth reaches 1, stores 0, sets barFull_ and queues the skin popup. When all skins are
// claimed the bar is skipped, but the bonus check still runs.
void PopupWin::IncreaseTotalReward() {
    if (PlayerDataManager* data = PlayerDataManager::Instance(); data && data->SubmitUnlockSkin() != 1) {
        const float score = data->ScoreReward() + kRewardStep;
        // A full bar starts over in the store at once, so a quit while it is
        // shown full cannot leave 1.0 behind for the next win to climb past;
        // the bar itself stays full until the popup closes.
        barFull_ = score >= 1.0f;
        data->SetScoreReward(barFull_ ? 0.0f : score);
        if (barFull_)
            StartRoutine(DelayShowUnlockSkin());
    }
    CheckBonusLevel();
}

void PopupWin::CheckBonusLevel() {
    GameManager* gm = GameManager::Instance();
    PlayerDataManager* data = PlayerDataManager::Instance();
    // A full bar takes precedence, so the skin popup and the bonus popup are not both queued by
    // the same win.
    if (!gm || !data || barFull_ || data->ScoreReward() >= 1.0f)
        return;
    if (CurrentLevel::Number() % kBonusEvery != 0 || gm->isPlayMode || gm->isPlayBonus)
        return;
    // Bonus levels start over at 1 after the last one, whereas finished maze levels are no longer
    // offered.
    if (gm->CurrentLevelBonus() > Constants::TOTAL_GAME_LEVEL_BONUS) {
        data->SetLevelGameBonusAndMode(1, LevelType::Bonus);
    }
    SetNextInteractable(false);
    StartRoutine(DelayShowPopupPlayBonus());
}

// At level 7 the last argument is false: the routine then only waits and enables Next, since that
// is the level at which CheckSpecialMode makes its offer. The level is read when the routine is
// created, not after the wait.
engine::Routine PopupWin::DelayShowUnlockSkin() {
    return WaitThenOpen(kUnlockWait, kUnlockNewItemTemplate, CurrentLevel::Number() != kMazeUnlockLevel);
}

engine::Routine PopupWin::DelayShowPopupPlayMode() {
    return WaitThenOpen(kSpecialModeWait, kSuggestSpecialTemplate, true);
}

engine::Routine PopupWin::DelayShowPopupCongratulationBonus() {
    return WaitThenOpen(kChestWait, kCongratulationBonusTemplate, true);
}

engine::Routine PopupWin::DelayShowPopupPlayBonus() {
    return WaitThenOpen(kBonusWait, kBonusLevelTemplate, true);
}

engine::Routine PopupWin::WaitThenOpen(float seconds, int indexUI, bool open) {
    co_await Yielders::Get(seconds);
    // Comes before the opening and does not depend on it, so Next is usable again even when no
    // popup follows.
    SetNextInteractable(true);
    if (open)
        OpenDialog(indexUI);
}

void PopupWin::OpenDialog(int indexUI) {
    UIManager* ui = UIManager::Instance();
    UIManagerStack* stack = UIManagerStack::Instance();
    if (ui && stack)
        ui->OpenUIDialog(stack->ScreenFrom(indexUI), indexUI);
}

void PopupWin::SetNextInteractable(bool interactable) {
    if (auto* next = _btnNext.Get())
        next->SetInteractable(interactable);
}

// ---------------------------------------------------------------- each frame

void PopupWin::Update() {
    // Plays once per opening. The count is cleared even when the spawner or the spawn point is
    // absent, so the effect does not turn up late; OnDisable sets it again.
    if (countSpawnFx == 1) {
        if (AssetSpawner* spawner = AssetSpawner::Instance(); spawner && _pointSpawn) {
            spawner->Spawn(kCelebrationEffect, _pointSpawn->GetTransform());
        }
        countSpawnFx = 0;
    }
    // A fallback that frees Next if nothing else does. The delay runs down only while the button
    // is disabled and is refilled in OnDisable alone: after the 1 s bonus wait about 0.8 s of the
    // 1.8 s is left.
    if (engine::Button* next = _btnNext.Get(); next && !next->Interactable()) {
        if (countActiveNext <= 0.0f) {
            next->SetInteractable(true);
        } else {
            countActiveNext -= GetWorld().Time().DeltaTime();
        }
    }
    PlayerDataManager* data = PlayerDataManager::Instance();
    // Asks for the same target frame after frame, which TweenBar ignores. barFull_ stands in for
    // the score because the store already holds 0 by then.
    if (data && !isReward && !isActiveLoadingSkin)
        TweenBar(barFull_ ? 1.0f : data->ScoreReward());
}

// The bar eases towards a new value over 1 s; asking again for the value it
// is already heading to changes nothing.
void PopupWin::TweenBar(float to) {
    engine::UiImage* bar = _loadingReward.Get();
    if (!bar)
        return;
    // barTarget_ starts at -1, which no caller asks for, so the first request is never taken for a
    // repeat. A finished tween counts as a repeat only while the bar still shows the value; if
    // something else changed the fill, it eases again.
    if (to == barTarget_ && (barTween_.IsActive() || bar->FillAmount() == to))
        return;
    // Stops the earlier tween first, or two of them would write to the same bar.
    barTween_.Kill();
    barTarget_ = to;
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens) {
        bar->SetFillAmount(to);
        return;
    }
    barTween_ = engine::UiTween::FillTo(*tweens, *bar, to, kBarTweenTime);
}

// ---------------------------------------------------------------- coins

engine::Routine PopupWin::DelayCollectCoin() {
    co_await Yielders::Get(kCollectWait);
    Animate(CoinFlight::CanvasCenter(pileOfCoins.Get()), kCoinsPerFlight);
}

void PopupWin::Animate(engine::Vec2 collectedCoinPosition, int amount) {
    // ShowPayout lowers the count from 1 to 0, so a later flight is refused until OnEnable,
    // OnDisable or getX3Coin sets it back to 1. The exact comparison works because the count
    // changes only in whole steps.
    if (_countAddCoin != 1.0f)
        return;
    engine::Ref<PopupWin> self(this);
    const int launched = coinFlight_.Fly(collectedCoinPosition, amount, [self] {
        if (self)
            self->OnCoinLanded();
    });
    // No coin could fly (an empty pool): the payout must not wait for a landing that never comes.
    if (launched == 0 && _addCount == 1)
        ShowPayout();
    // Moving on is tied to the launch, so it happens even when no coin could fly.
    if (isX3Coin)
        StartRoutine(DelayNextGame());
}

void PopupWin::OnCoinLanded() {
    // Of a flight of 15 coins only the first to land finds 1 here; the others find 0 and change
    // nothing.
    if (_addCount == 1)
        ShowPayout();
}

// Stores the payout now and holds it back on the coin counter until its
// first coin lands (ShowPayout).
void PopupWin::Credit() {
    GameManager* gm = GameManager::Instance();
    // The advert pays its fixed amount alone, because the level's bonus was already paid with the
    // win. For a win, coinBonus must be read before it is cleared below, and the clearing keeps
    // the next win from paying it again.
    const int amount = isX3Coin ? Constants::GOLD_WIN_REWARD : (gm ? gm->coinBonus : 0) + Constants::GOLD_WIN;
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->AddGold(amount);
    if (gm)
        gm->coinBonus = 0;
    heldBack_ += amount;
    coinFlight_.HoldBack(heldBack_);
    _addCount = 1;
}

// Callers first check that _addCount is 1, since it is counted down here with no lower limit. The
// held-back coins are released before the event, so a counter that redraws on it can show the full
// sum.
void PopupWin::ShowPayout() {
    heldBack_ = 0;
    coinFlight_.HoldBack(0);
    EventManager::EmitEvent(EventConstants::UPDATE_TXTCOIN);
    _addCount -= 1;
    _countAddCoin -= 1.0f;
}

// ---------------------------------------------------------------- extra coins

void PopupWin::ShowX3Coin() {
    if (auto* ad = showRewardX3Coin.Get())
        ad->Show();
}

void PopupWin::OnGetX3CoinRewardClosedAds(bool isSuccess) {
    if (isSuccess)
        getX3Coin();
}

void PopupWin::getX3Coin() {
    // The logged amount is fixed text and does not follow GOLD_WIN_REWARD, which Credit pays.
    GameAnalytics::LogEarnVirtualCurrency("PopupWin", "50");
    // The win's own payout shows first if its coins are still in the air.
    if (_addCount == 1)
        ShowPayout();
    _countAddCoin = 1.0f;
    // Set before Credit and Animate: the first reads it to choose the amount, the second to
    // schedule the move to the next level.
    isX3Coin = true;
    Credit();
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayFxSound(GameSound::CollectCoin1);
    Animate(CoinFlight::CanvasCenter(pileOfCoinsReward.Get()), kCoinsPerFlight);
}

engine::Routine PopupWin::DelayNextGame() {
    co_await Yielders::Get(kAutoNextWait);
    // Calls NextGame directly, so no interstitial is asked for after the player has watched the
    // rewarded advert.
    NextGame();
}

// ---------------------------------------------------------------- moving on

void PopupWin::ShowInterNextGame() {
    // When an interstitial is shown, its finish callback from BindAds calls NextGame instead;
    // calling it here as well would skip a level.
    if (!ShowInterstitialController::ShowIfDue(showInterstitialNextGame.Get()))
        NextGame();
}

// Moves on within the current mode. A normal or bonus win goes to NextLevel, except at the last
// level number, where nothing happens. A maze win goes to the next maze level until the last one,
// after which the game returns to normal levels.
void PopupWin::NextGame() {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    const int level = CurrentLevel::Number();
    if (!gm->isPlayMode) {
        if (level != Constants::TOTAL_GAME_LEVEL)
            gm->NextLevel();
        return;
    }
    if (level < Constants::TOTAL_GAME_LEVEL_MODE) {
        gm->NextLevelMode();
        return;
    }
    if (PlayerDataManager* data = PlayerDataManager::Instance()) {
        // One past the last maze level marks them all as done, which CheckSpecialMode tests.
        data->SetLevelGameBonusAndMode(Constants::TOTAL_GAME_LEVEL_MODE + 1, LevelType::Mode);
    }
    // The flags are cleared before NextLevel, so the game is back in normal mode when the next
    // level starts.
    gm->isPlayMode = false;
    gm->isPlayBonus = false;
    gm->isOpenChest = false;
    ResetLevelState(*gm);
    gm->NextLevel();
}

void PopupWin::ShowInterRetryGame() {
    if (!ShowInterstitialController::ShowIfDue(showInterstitialRetryGame.Get()))
        Retry();
}

void PopupWin::Retry() {
    OnBackPressed();
    if (GameManager* gm = GameManager::Instance())
        gm->Replay();
}

void PopupWin::BackGame() {
    GameManager* gm = GameManager::Instance();
    if (gm) {
        // Going home leaves maze or bonus mode; a flag left set would make the next win count as
        // one of those.
        gm->isPlayMode = false;
        gm->isPlayBonus = false;
        gm->isOpenChest = false;
    }
    if (UIManager* ui = UIManager::Instance())
        ui->BackGameHome();
    if (gm)
        ResetLevelState(*gm);
}

void PopupWin::OpenBuildToilet() {
    OpenDialog(kToiletBuildTemplate);
}
