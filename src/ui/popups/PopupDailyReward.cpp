/*
 * Offers today's reward from the daily track and carries out the claim. OnEnable looks the reward
 * up by the stored day index and starts the wait for the buttons. Both claim commands end in
 * Claim, the doubled one only after the advert reports success. A coin day is finished here,
 * through PayCoins, the coin flight and DelayClose, whereas a skin or gift day hands over to
 * another dialog. The fields cost, rewardType, isX2Claim and countClaim carry the state between
 * these steps.
 */
#include "ui/popups/PopupDailyReward.h"

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/DailyRewardSO.h"
#include "data/GameCatalogs.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "services/ads/ShowRewardedController.h"
#include "services/sound/SoundManager.h"
#include "services/waits/Yielders.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

void PopupDailyReward::Register(engine::ComponentRegistry& registry) {
    auto fields = registry.Register<PopupDailyReward>("PopupDailyReward");
    fields.Field("lock1", &PopupDailyReward::lock1)
        .Field("lock2", &PopupDailyReward::lock2)
        .Field("lock3", &PopupDailyReward::lock3)
        .Field("lock4", &PopupDailyReward::lock4)
        .Field("lock5", &PopupDailyReward::lock5)
        .Field("lock6", &PopupDailyReward::lock6)
        .Field("lock7", &PopupDailyReward::lock7)
        .Field("showRewardedController", &PopupDailyReward::showRewardedController)
        .Field("pileOfCoins", &PopupDailyReward::pileOfCoins)
        .Field("btnClaim", &PopupDailyReward::btnClaim)
        .Field("btnClaimx2", &PopupDailyReward::btnClaimx2);
    CoinFlight::RegisterFields(fields, &PopupDailyReward::coinFlightSettings_);
}

void PopupDailyReward::Awake() {
    UIGameCtrl<PopupDailyReward>::Awake();
    if (Instance() != this)
        return;
    coinFlight_.SetUp(Object(), coinFlightSettings_);
    // The advert can close after the popup is gone; the Ref is then empty and the result is
    // dropped.
    engine::Ref<PopupDailyReward> self(this);
    if (auto* ad = showRewardedController.Get()) {
        ad->SetOnRewardedAdsClosed([self](bool ok) {
            if (self)
                self->OnX2ClaimRewardClosedAds(ok);
        });
    }
    // Hidden here and not in OnEnable, because ButtonsShown reads this button's active state to
    // tell whether the wait has already been served.
    if (btnClaim)
        btnClaim->SetActive(false);
    if (btnClaimx2)
        btnClaimx2->SetActive(false);
}

// Counted in real time: it runs on while game time is paused.
engine::Routine PopupDailyReward::ShowButtons() {
    co_await engine::WaitRealtime(kButtonsDelay);
    if (btnClaim)
        btnClaim->SetActive(true);
    if (btnClaimx2)
        btnClaimx2->SetActive(true);
}

// btnClaim stands for both buttons, as ShowButtons turns them on together. If it is not assigned,
// this stays false and each opening starts the wait again.
bool PopupDailyReward::ButtonsShown() const {
    return btnClaim && btnClaim->ActiveSelf();
}

void PopupDailyReward::OnUiCommand(std::string_view command) {
    if (command == "ClaimReward") {
        ClaimReward();
    } else if (command == "ShowAdsRewardClaim") {
        ShowAdsRewardClaim();
    } else if (command == "BackGame") {
        BackGame();
    } else {
        UIGameCtrl<PopupDailyReward>::OnUiCommand(command);
    }
}

void PopupDailyReward::OnEnable() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    // With no player data or no reward for the day, cost falls back to 0 and the type to Coin, so
    // nothing from an earlier opening remains.
    const Reward* today =
        data ? GameCatalogs::DailyReward().GetDailyReward(kTrack, data->ItemDailyRewardSubmit()) : nullptr;
    cost = today ? today->cost : 0;
    rewardType = today ? today->rewardType : RewardType::Coin;
    // Until the buttons have shown once, every opening waits for them again.
    if (!ButtonsShown())
        StartRoutine(ShowButtons());
}

void PopupDailyReward::ClaimReward() {
    Claim(false);
}

void PopupDailyReward::ShowAdsRewardClaim() {
    UIManagerStack* stack = UIManagerStack::Instance();
    // Tested before the advert starts because Claim tests it again afterwards: an advert watched
    // when no claim is due would earn nothing.
    if (!stack || !stack->ReceivingTime())
        return;
    if (auto* ad = showRewardedController.Get())
        ad->Show();
}

void PopupDailyReward::OnX2ClaimRewardClosedAds(bool isSuccess) {
    if (isSuccess)
        ClaimX2Reward();
}

void PopupDailyReward::ClaimX2Reward() {
    Claim(true);
}

void PopupDailyReward::Claim(bool doubled) {
    UIManagerStack* stack = UIManagerStack::Instance();
    PlayerDataManager* data = PlayerDataManager::Instance();
    // Nothing is written until all checks pass. countClaim starts at 1 and a coin claim takes it
    // to 0, so a second press while the coins fly pays nothing.
    if (!stack || !data || !stack->ReceivingTime() || countClaim != 1)
        return;
    data->SetLastTimeClaimTime(UIManagerStack::Now());
    // Read once, before the track moves: on a coin day, index 2 marks lock3, unlocks reward 2 and
    // stores 3 as the next index.
    const int day = data->ItemDailyRewardSubmit();
    ShowClaimedMark(day);
    if (doubled)
        isX2Claim = true;
    switch (rewardType) {
        case RewardType::Coin:
            data->SetRewardItemUnlocked(day);
            data->SetItemDailyRewardSubmit(day + 1);
            // A cost of 100 pays 200 when doubled. PayCoins takes the finished sum, so the flag
            // can be cleared right after.
            PayCoins(isX2Claim ? 2 * cost : cost);
            isX2Claim = false;
            countClaim -= 1;
            break;
        case RewardType::Skin:
        // Unlike on a coin day, the day index and countClaim stay unchanged here.
        case RewardType::Gift:
            if (UIManager* ui = UIManager::Instance())
                ui->OpenUIDialog(stack->ScreenFrom(kCongratulationTemplate), kCongratulationTemplate);
            break;
    }
}

// Stored before the coins fly, so a quit while they are in the air keeps them;
// the counter shows them when the first lands, and the popup closes 1.5 s later.
void PopupDailyReward::PayCoins(int coins) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data)
        return;
    data->AddGold(coins);
    _countAddCoin = 1.0f;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayFxSound(GameSound::CollectCoin1);
    engine::Ref<PopupDailyReward> self(this);
    coinFlight_.FlyStoredPayout(CoinFlight::CanvasCenter(pileOfCoins.Get()), kCoinsPerFlight, coins, [self] {
        if (!self)
            return;
        self->_countAddCoin = 0.0f;
        self->StartRoutine(self->DelayClose());
    });
}

engine::Routine PopupDailyReward::DelayClose() {
    co_await Yielders::Get(kCloseDelay);
    OnBackPressed();
}

void PopupDailyReward::ShowClaimedMark(int day) {
    engine::Ref<engine::GameObject>* locks[] = {&lock1, &lock2, &lock3, &lock4, &lock5, &lock6, &lock7};
    // Indexes 0 to 6 match lock1 to lock7; the check keeps the array access in bounds, and a day
    // past the track marks nothing.
    if (day < 0 || day >= 7)
        return;
    if (engine::GameObject* mark = locks[day]->Get())
        mark->SetActive(true);
}
