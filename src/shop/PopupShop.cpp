/*
 * Runs the shop popup: two tabs that share one scroll view, and a rewarded advert whose coins fly
 * to the counter. A successful advert reaches OpenReward, which stores the gold first and then
 * launches the flight. Store raises the count of pending rewards and the held-back amount, and
 * ShowReward lowers both and emits the coin text event. A landing, a flight that launches nothing
 * and OnDisable all lead to ShowReward, each testing first that the count is at least 1.
 */
#include "shop/PopupShop.h"

#include <algorithm>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/Constants.h"
#include "data/GameAnalytics.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTween.h"
#include "services/ads/ShowRewardedController.h"
#include "services/sound/SoundManager.h"

void PopupShop::Register(engine::ComponentRegistry& registry) {
    auto fields = registry.Register<PopupShop>("PopupShop");
    fields.Field("_containerSkin", &PopupShop::_containerSkin)
        .Field("_containerToilet", &PopupShop::_containerToilet)
        .Field("_scrollRect", &PopupShop::_scrollRect)
        .Field("_btnSkins", &PopupShop::_btnSkins)
        .Field("_btnToilet", &PopupShop::_btnToilet)
        .Field("_txtSkin", &PopupShop::_txtSkin)
        .Field("_txtToilet", &PopupShop::_txtToilet)
        .Field("_imgChoose", &PopupShop::_imgChoose)
        .Field("_imgUnChoose", &PopupShop::_imgUnChoose)
        .Field("_btnSkinDoAnchorY", &PopupShop::_btnSkinDoAnchorY)
        .Field("_btnToiletDoAnchorY2", &PopupShop::_btnToiletDoAnchorY2)
        .Field("pileOfCoins", &PopupShop::pileOfCoins)
        .Field("showRewardedController", &PopupShop::showRewardedController);
    CoinFlight::RegisterFields(fields, &PopupShop::coinFlightSettings_);
}

void PopupShop::Awake() {
    UIGameCtrl<PopupShop>::Awake();
    // A copy that is not the current instance stops here, so it does not make itself the advert's
    // listener.
    if (Instance() != this)
        return;
    // The callback keeps a Ref and tests it, because the advert may close after the popup is gone.
    engine::Ref<PopupShop> self(this);
    if (ShowRewardedController* ad = showRewardedController.Get()) {
        ad->SetOnRewardedAdsClosed([self](bool rewarded) {
            if (self)
                self->OnX3CoinRewardClosedAds(rewarded);
        });
    }
}

// Both lists are enabled when the shop is made, so every tile stores its
// default choice on the first opening; the shop then opens on the skins.
void PopupShop::Start() {
    coinFlight_.SetUp(Object(), coinFlightSettings_);
    OpenShopSkins();
}

// Each pass settles one reward, so two adverts still in the air take two passes and leave nothing
// held back.
void PopupShop::OnDisable() {
    // Coins still in the air when the shop closes show now.
    while (_countAddCoin >= 1.0f) ShowReward();
}

void PopupShop::OnUiCommand(std::string_view command) {
    if (command == "OpenShopSkins") {
        OpenShopSkins();
    } else if (command == "OpenShopToilets") {
        OpenShopToilets();
    } else if (command == "ShowX3Coin") {
        ShowX3Coin();
    } else if (command == "BackGame") {
        BackGame();
    } else {
        UIGameCtrl<PopupShop>::OnUiCommand(command);
    }
}

// TOILET with GIRL gives curentBtnToilet2; a kind other than TOILET falls to the skin pair. The
// reference is to the popup's own member, so what a tile does to it stays.
ShopMark& PopupShop::MarkOf(EquipmentType kind, ItemGenderType gender) {
    const bool girl = gender == ItemGenderType::GIRL;
    if (kind == EquipmentType::TOILET)
        return girl ? curentBtnToilet2 : curentBtnToilet1;
    return girl ? curentBtn2 : curentBtn1;
}

void PopupShop::BackGame() {
    OnBackPressed();
}

// ---------------------------------------------------------------- tabs

void PopupShop::OpenShopSkins() {
    ShowTab(true);
}

void PopupShop::OpenShopToilets() {
    ShowTab(false);
}

bool PopupShop::IsSkinTabOpen() const {
    return _containerSkin && _containerSkin->ActiveSelf();
}

void PopupShop::ShowTab(bool skins) {
    if (_btnSkins)
        _btnSkins->SetSprite(skins ? _imgChoose : _imgUnChoose);
    if (_btnToilet)
        _btnToilet->SetSprite(skins ? _imgUnChoose : _imgChoose);
    if (_txtSkin)
        _txtSkin->SetFontSize(skins ? kChosenTabFont : kOtherTabFont);
    if (_txtToilet)
        _txtToilet->SetFontSize(skins ? kOtherTabFont : kChosenTabFont);
    MoveTab(_btnSkinDoAnchorY.Get(), skins ? kChosenTabY : kOtherTabY);
    MoveTab(_btnToiletDoAnchorY2.Get(), skins ? kOtherTabY : kChosenTabY);
    // With both containers set, one list is left active. The open tab is stored nowhere else:
    // IsSkinTabOpen reads it from the container.
    engine::GameObject* shown = skins ? _containerSkin.Get() : _containerToilet.Get();
    engine::GameObject* hidden = skins ? _containerToilet.Get() : _containerSkin.Get();
    if (hidden)
        hidden->SetActive(false);
    if (shown)
        shown->SetActive(true);
    // One scroll view serves both lists, so it must be pointed at the list now shown or it would
    // keep the hidden one as its content.
    if (_scrollRect && shown)
        _scrollRect->SetContent(shown->GetComponent<engine::RectTransform>());
}

void PopupShop::MoveTab(engine::RectTransform* tab, float y) {
    if (!tab)
        return;
    // Only y changes, to -200 for the chosen tab and -222 for the other.
    const engine::Vec2 to{tab->AnchoredPosition().x, y};
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens) {
        tab->SetAnchoredPosition(to);
        return;
    }
    // Without this, a quick second tap would leave two tweens pulling the same tab to different
    // heights.
    tweens->KillTarget(tab);
    engine::UiTween::AnchorPosTo(*tweens, *tab, to, kTabTweenTime);
}

// ---------------------------------------------------------------- the coin reward

void PopupShop::ShowX3Coin() {
    if (ShowRewardedController* ad = showRewardedController.Get())
        ad->Show();
}

void PopupShop::OnX3CoinRewardClosedAds(bool isSuccess) {
    if (isSuccess)
        OpenReward();
}

void PopupShop::OpenReward() {
    GameAnalytics::LogEarnVirtualCurrency("PopupShop", std::to_string(Constants::GOLD_WIN_REWARD));
    // Must come before AddCoins, which calls ShowReward at once when no coin launches, and only if
    // Store has already raised the count.
    Store(Constants::GOLD_WIN_REWARD);
    AddCoins(CoinFlight::CanvasCenter(pileOfCoins.Get()), kCoinsPerReward);
}

void PopupShop::AddCoins(engine::Vec2 position, int amount) {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlayFxSound(GameSound::CollectCoin1);
    engine::Ref<PopupShop> self(this);
    const int launched = coinFlight_.Fly(position, amount, [self] {
        if (self)
            self->OnCoinLanded();
    });
    // No coin could fly (the pool is out): the reward must not wait for a landing that never comes.
    if (launched == 0 && _countAddCoin >= 1.0f)
        ShowReward();
}

// One advert raises the count by 1, so the first landing shows its reward and later ones find 0
// and do nothing.
void PopupShop::OnCoinLanded() {
    if (_countAddCoin >= 1.0f)
        ShowReward();
}

// Stored now, so a quit from here on keeps it; the counter holds it back
// until a coin lands (ShowReward).
void PopupShop::Store(int coins) {
    if (PlayerDataManager* data = PlayerDataManager::Instance()) {
        // If a reward of 50 raises the balance by only 20, heldBack_ grows by 20.
        const int before = data->Gold();
        data->AddGold(coins);
        // A balance that saturated took fewer: the counter holds back only what was added.
        heldBack_ += std::clamp(data->Gold() - before, 0, coins);
    }
    coinFlight_.HoldBack(heldBack_);
    // Raised even without a PlayerDataManager, so the flight still ends in a ShowReward.
    _countAddCoin += 1.0f;
}

void PopupShop::ShowReward() {
    _countAddCoin -= 1.0f;
    // With 50 and then 20 held back, the first call leaves 70 - 50 = 20 and the second clears the
    // rest. Rewards cut short by a full balance can hold less than 50, hence the floor at 0.
    heldBack_ = _countAddCoin >= 1.0f ? std::max(0, heldBack_ - Constants::GOLD_WIN_REWARD) : 0;
    coinFlight_.HoldBack(heldBack_);
    // Comes last, so a listener that reads the counter finds the new hold already set.
    EventManager::EmitEvent(EventConstants::UPDATE_TXTCOIN);
}
