#pragma once

#include <string>
#include <string_view>

#include "data/GameEnums.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "shop/ShopMark.h"
#include "ui/popups/CoinFlight.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
class GameObject;
class RectTransform;
class ScrollView;
class UiImage;
class UiText;
}  // namespace engine
class ShowRewardedController;

// The shop (template 1): a tab of character skins and a tab of toilets,
// each a scrolling grid of tiles (ItemSkin, ItemToilet), the player's
// coins, and a rewarded advert that pays 50 coins in a coin flight.
//
// It keeps the four "in use" marks the tiles hand on to each other (the
// man's and the girl's skin and toilet). The coins of a watched advert are
// stored the moment the advert reports success, so a quit while they fly
// keeps them; the shop's coin counter holds them back until the first coin
// to land after the advert shows them. A second advert while coins are still
// flying is shown by the next landing again, and an advert whose coins cannot
// fly (or have not landed when the shop closes) is shown at once.
//
// Button commands: "OpenShopSkins", "OpenShopToilets", "ShowX3Coin", "BackGame".
class PopupShop : public UIGameCtrl<PopupShop> {
public:
    static constexpr int kCoinsPerReward = 15;
    static constexpr float kTabTweenTime = 0.5f;
    static constexpr float kChosenTabY = -200.0f;
    static constexpr float kOtherTabY = -222.0f;
    static constexpr int kChosenTabFont = 64;
    static constexpr int kOtherTabFont = 48;

    static void Register(engine::ComponentRegistry& registry);

    ShopMark& MarkOf(EquipmentType kind, ItemGenderType gender);

    void OpenShopSkins();
    void OpenShopToilets();
    void BackGame();
    void ShowX3Coin();
    void OnX3CoinRewardClosedAds(bool isSuccess);
    // 50 coins, flown from the reward button.
    void OpenReward();
    // A flight of `amount` coins from a canvas point to the coin counter.
    void AddCoins(engine::Vec2 position, int amount);

    bool IsSkinTabOpen() const;
    int PendingRewards() const { return static_cast<int>(_countAddCoin); }
    const CoinFlight& Coins() const { return coinFlight_; }
    CoinFlight& Coins() { return coinFlight_; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnUiCommand(std::string_view command) override;

private:
    void ShowTab(bool skins);
    void MoveTab(engine::RectTransform* tab, float y);
    void OnCoinLanded();
    void Store(int coins);
    void ShowReward();

    ShopMark curentBtn1{ItemGenderType::MEN};  // the man's skin, with its label txt1 and background layerBtn1
    ShopMark curentBtn2{ItemGenderType::GIRL};
    ShopMark curentBtnToilet1{ItemGenderType::MEN};
    ShopMark curentBtnToilet2{ItemGenderType::GIRL};

    engine::Ref<engine::GameObject> _containerSkin;
    engine::Ref<engine::GameObject> _containerToilet;
    engine::Ref<engine::ScrollView> _scrollRect;
    engine::Ref<engine::UiImage> _btnSkins;
    engine::Ref<engine::UiImage> _btnToilet;
    engine::Ref<engine::UiText> _txtSkin;
    engine::Ref<engine::UiText> _txtToilet;
    std::string _imgChoose;
    std::string _imgUnChoose;
    engine::Ref<engine::RectTransform> _btnSkinDoAnchorY;
    engine::Ref<engine::RectTransform> _btnToiletDoAnchorY2;

    engine::Ref<engine::GameObject> pileOfCoins;
    CoinFlight::Settings coinFlightSettings_;
    CoinFlight coinFlight_;
    engine::Ref<ShowRewardedController> showRewardedController;
    // Rewards watched (and stored) whose coins the counter does not show yet.
    float _countAddCoin = 0.0f;
    int heldBack_ = 0;  // the coins of those rewards, less what a full balance refused
};
