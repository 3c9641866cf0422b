#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"
#include "data/ShopData.h"
#include "engine/platform/Random.h"
#include "engine/runtime/Ref.h"
#include "ui/popups/CoinFlight.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class SkeletonAnimation;
class UiImage;
}  // namespace engine
class PlayerDataManager;

// The reward of a chest or gift touched in the level (template 15),
// stacked on the win popup: a skin or a toilet drawn at random each time
// it opens, or 50 coins when the drawn item is owned already (or is the
// hand skin "default"). Collect grants it and equips it; the coins fly into
// the counter and are paid when the first lands. Close grants nothing.
//
// Button commands: "Collect", "BackGame".
class PopupCongratulationBonus : public UIGameCtrl<PopupCongratulationBonus> {
public:
    static constexpr int kCoinReward = 50;
    static constexpr int kCoinsPerFlight = 15;

    static void Register(engine::ComponentRegistry& registry);

    void Collect();
    void BackGame();

    bool IsCoinReward() const { return !randomElementSkin && !randomElementToilet; }
    const std::optional<ShopData>& DrawnSkin() const { return randomElementSkin; }
    const std::optional<ShopData>& DrawnToilet() const { return randomElementToilet; }
    // For tests: the draws and the coin scatter come from here.
    void SeedRandom(std::uint64_t seed);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnUiCommand(std::string_view command) override;

private:
    void DrawToilet();
    void DrawSkin();
    void ShowCoins();
    void GrantSkin(PlayerDataManager& data) const;
    void GrantToilet(PlayerDataManager& data) const;
    void FlyCoins();

    engine::Ref<engine::SkeletonAnimation> iconMen;
    engine::Ref<engine::SkeletonAnimation> iconGirl;
    engine::Ref<engine::UiImage> imgReward;
    std::string nameSkin;
    int idSkin = 0;
    std::string spriteToilet;
    int idToilet = 0;
    ItemGenderType itemGenderType = ItemGenderType::MEN;
    ItemGenderType toiletGender_ = ItemGenderType::MEN;
    std::vector<ShopData> _shopSkinDatas;
    std::vector<ShopData> _shopToiletDatas;
    engine::Random randomSkin;
    engine::Random randomToilet;
    engine::Random randomKind_;
    int randomToiletAndSkin = 0;
    engine::Ref<engine::GameObject> txtCoinReward;
    int randomIndexSkin = 0;
    std::optional<ShopData> randomElementSkin;
    int randomIndexToilet = 0;
    std::optional<ShopData> randomElementToilet;
    engine::Ref<engine::GameObject> pileOfCoins;
    CoinFlightSettings coinFlightSettings_;
    CoinFlight coinFlight_;
    float _countAddCoin = 1.0f;
};
