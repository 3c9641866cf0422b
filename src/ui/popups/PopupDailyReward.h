#pragma once

#include <string_view>

#include "data/GameEnums.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "ui/popups/CoinFlight.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine
class ShowRewardedController;

// The seven-day track (its own template; the screen stack opens it over
// home when a claim is due). Claim takes today's reward, Claim x2 takes it
// doubled after a rewarded advert; both show 3 s (real time) after the
// popup is first set up. A coin day flies its coins in, pays when the
// first lands and closes 1.5 s later; a skin or gift day opens the
// congratulation popup, whose Collect moves the track on. The claim time
// is written first, so an interrupted claim still uses up the day.
//
// Button commands: "ClaimReward", "ShowAdsRewardClaim", "BackGame".
class PopupDailyReward : public UIGameCtrl<PopupDailyReward> {
public:
    static constexpr int kTrack = 1;
    static constexpr int kCongratulationTemplate = 14;
    static constexpr int kCoinsPerFlight = 15;
    static constexpr double kButtonsDelay = 3.0;  // real seconds
    static constexpr float kCloseDelay = 1.5f;

    static void Register(engine::ComponentRegistry& registry);

    void ClaimReward();
    void ShowAdsRewardClaim();
    void OnX2ClaimRewardClosedAds(bool isSuccess);
    void ClaimX2Reward();
    void BackGame() { OnBackPressed(); }

    // Set by a doubled claim until the doubled coins are paid, by this
    // popup or by the congratulation popup.
    bool IsX2Claim() const { return isX2Claim; }
    void ClearX2Claim() { isX2Claim = false; }
    bool ButtonsShown() const;

    void Awake() override;
    void OnEnable() override;
    void OnUiCommand(std::string_view command) override;

private:
    void Claim(bool doubled);
    void ShowClaimedMark(int day);
    void PayCoins(int coins);
    engine::Routine ShowButtons();
    engine::Routine DelayClose();

    engine::Ref<engine::GameObject> lock1, lock2, lock3, lock4, lock5, lock6, lock7;
    int cost = 0;
    bool isX2Claim = false;
    int countClaim = 1;
    engine::Ref<ShowRewardedController> showRewardedController;
    engine::Ref<engine::GameObject> pileOfCoins;
    CoinFlightSettings coinFlightSettings_;
    CoinFlight coinFlight_;
    float _countAddCoin = 1.0f;
    RewardType rewardType = RewardType::Coin;
    engine::Ref<engine::GameObject> btnClaim;
    engine::Ref<engine::GameObject> btnClaimx2;
};
