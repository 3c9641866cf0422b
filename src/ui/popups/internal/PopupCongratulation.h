#pragma once

#include <string>
#include <string_view>

#include "data/GameEnums.h"
#include "engine/runtime/Ref.h"
#include "ui/popups/CoinFlight.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class SkeletonAnimation;
class UiImage;
class UiText;
}  // namespace engine

// Today's skin or gift of the daily reward (template 14), over the daily
// popup. A skin shows on its character; a gift shows its toilet and pays
// 200 coins (400 after the doubling advert), a doubled skin day pays 100.
// Collect unlocks the skin or the gift's toilet and moves the track on;
// closing without Collect leaves the day to be claimed again.
//
// Button commands: "Collect", "BackGame".
class PopupCongratulation : public UIGameCtrl<PopupCongratulation> {
public:
    static constexpr int kTrack = 1;
    static constexpr int kCoinsPerFlight = 15;
    static constexpr int kDoubledGift = 400;

    static void Register(engine::ComponentRegistry& registry);

    void Collect();
    void BackGame() { OnBackPressed(); }
    int IdToilet() const { return idToilet; }

    void Awake() override;
    void OnEnable() override;
    // The first opening comes before the portraits have woken: dress them again.
    void Start() override { ShowReward(); }
    void OnUiCommand(std::string_view command) override;

private:
    void ShowReward();
    int Payout();

    engine::Ref<engine::SkeletonAnimation> iconMen;
    engine::Ref<engine::SkeletonAnimation> iconGirl;
    int idSkin = 0;
    std::string nameSkin;
    ItemGenderType itemGenderType = ItemGenderType::MEN;
    RewardType rewardType = RewardType::Coin;
    engine::Ref<engine::UiImage> imgReward;
    int idToilet = 0;
    std::string imgRewardToilet;
    engine::Ref<engine::GameObject> txtCoinReward;
    engine::Ref<engine::UiText> txtCoin;
    engine::Ref<engine::GameObject> pileOfCoins;
    CoinFlightSettings coinFlightSettings_;
    CoinFlight coinFlight_;
    float _countAddCoin = 1.0f;
};
