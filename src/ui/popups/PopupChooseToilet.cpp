/*
 * Runs the offer around two list positions kept in the player data, one per slot. OnEnable
 * subscribes to two events, copies the toilet lists and fills both slots from the positions. A
 * slot's advert, when it succeeds, leads to Choose, which stores and equips the toilet and emits
 * ACTIVE_ALL_TOILET. The popup listens to that event itself: CheckActiveAllToilet counts finished
 * slots in _countChoose and at two moves the positions on and closes. OnDisable puts the slots,
 * the count and the subscriptions back, so the next opening starts fresh.
 */
#include "ui/popups/PopupChooseToilet.h"

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/Constants.h"
#include "data/GameCatalogs.h"
#include "data/PlayerDataManager.h"
#include "data/ShopDataSO.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "services/ads/ShowHideBannerController.h"
#include "services/ads/ShowMrecController.h"
#include "services/ads/ShowRewardedController.h"
#include "services/waits/Yielders.h"
#include "uiframework/UIManager.h"

namespace {

void CloseTop() {
    if (UIManager* ui = UIManager::Instance())
        ui->OnBackGamePlay();
}

void SetShown(engine::UiImage* image, bool shown) {
    if (image)
        image->Object().SetActive(shown);
}

// Both positions step together, so the offer moves on as a pair: 3 and 3 become 4 and 4, even if
// one slot was already owned.
void MovePositionsOn(PlayerDataManager& data) {
    data.SetUnlockToiletReward1(data.UnlockToiletReward1() + 1);
    data.SetUnlockToiletReward2(data.UnlockToiletReward2() + 1);
}

}  // namespace

void PopupChooseToilet::Register(engine::ComponentRegistry& registry) {
    registry.Register<PopupChooseToilet>("PopupChooseToilet")
        .Field("_btnLoseIt", &PopupChooseToilet::_btnLoseIt)
        .Field("_imageReward1", &PopupChooseToilet::slot1_, &Slot::image)
        .Field("_imageReward2", &PopupChooseToilet::slot2_, &Slot::image)
        .Field("_rewardtype", &PopupChooseToilet::_rewardtype)
        .Field("_imgIconAd1", &PopupChooseToilet::slot1_, &Slot::badge)
        .Field("_imgIconAd2", &PopupChooseToilet::slot2_, &Slot::badge)
        .Field("_iconTick", &PopupChooseToilet::_iconTick)
        .Field("_iconAds", &PopupChooseToilet::_iconAds)
        .Field("btn1", &PopupChooseToilet::slot1_, &Slot::button)
        .Field("btn2", &PopupChooseToilet::slot2_, &Slot::button)
        .Field("unlock1", &PopupChooseToilet::slot1_, &Slot::unlock)
        .Field("unlock2", &PopupChooseToilet::slot2_, &Slot::unlock)
        .Field("showRewardToilet1", &PopupChooseToilet::slot1_, &Slot::ad)
        .Field("showRewardToilet2", &PopupChooseToilet::slot2_, &Slot::ad)
        .Field("showHideBannerController", &PopupChooseToilet::showHideBannerController)
        .Field("showMrecController", &PopupChooseToilet::showMrecController);
}

void PopupChooseToilet::Awake() {
    UIGameCtrl<PopupChooseToilet>::Awake();
    // A second instance stops here and leaves its advert callbacks unset.
    if (Instance() != this)
        return;
    engine::Ref<PopupChooseToilet> self(this);
    if (auto* ad = slot1_.ad.Get()) {
        ad->SetOnRewardedAdsClosed([self](bool ok) {
            if (self)
                self->OnChooseToilet1RewardAdsClose(ok);
        });
    }
    if (auto* ad = slot2_.ad.Get()) {
        ad->SetOnRewardedAdsClosed([self](bool ok) {
            if (self)
                self->OnChooseToilet2RewardAdsClose(ok);
        });
    }
}

void PopupChooseToilet::OnUiCommand(std::string_view command) {
    if (command == "ShowChooseToilet1Ads") {
        if (auto* ad = slot1_.ad.Get())
            ad->Show();
    } else if (command == "ShowChooseToilet2Ads") {
        if (auto* ad = slot2_.ad.Get())
            ad->Show();
    } else if (command == "LoseIt") {
        LoseIt();
    } else {
        UIGameCtrl<PopupChooseToilet>::OnUiCommand(command);
    }
}

void PopupChooseToilet::OnEnable() {
    _hasRunOnce = false;
    // Subscribed before the owned-pair check below, because that check emits CHANGE_ALL_TOILET and
    // relies on this popup's own listener to move the positions.
    EventManager::StartListening(EventConstants::ACTIVE_ALL_TOILET,
                                 EventCallback(this, &PopupChooseToilet::CheckActiveAllToilet));
    EventManager::StartListening(EventConstants::CHANGE_ALL_TOILET,
                                 EventCallback(this, &PopupChooseToilet::ChangeAllToiletSkin));
    listening_ = true;
    PlayerDataManager* data = PlayerDataManager::Instance();
    ShopDataSO& shop = GameCatalogs::Shop();
    const std::vector<ShopData>* men =
        shop.GetDataToiletByUnlockRewardMen(_rewardtype, UnlockSkinType::REWARD);
    // The list is copied into the slot, and a missing one becomes an empty list, which FillSlot
    // accepts.
    slot1_.list = men ? *men : std::vector<ShopData>{};
    const std::vector<ShopData>* girl =
        shop.GetDataToiletByUnlockRewardGirl(_rewardtype, UnlockSkinType::REWARD);
    slot2_.list = girl ? *girl : std::vector<ShopData>{};
    if (!data)
        return;
    const int p1 = data->UnlockToiletReward1();
    const int p2 = data->UnlockToiletReward2();
    // Both positions must point at real entries before the lists are indexed. With two lists of 5,
    // positions 2 and 2 pass, while 5 and 5 do not and no event is sent.
    const bool inLists = p1 >= 0 && p2 >= 0 && p1 < static_cast<int>(slot1_.list.size()) &&
                         p2 < static_cast<int>(slot2_.list.size());
    if (inLists && data->IsToiletItemUnlocked(slot1_.list[p1].id) &&
        data->IsToiletItemUnlocked(slot2_.list[p2].id)) {
        EventManager::EmitEvent(EventConstants::CHANGE_ALL_TOILET);
    }
    if (!_hasRunOnce) {
        _hasRunOnce = true;
        // The positions are read again instead of using p1 and p2, since the event above may have
        // moved them.
        FillSlot(slot1_, data->UnlockToiletReward1());
        FillSlot(slot2_, data->UnlockToiletReward2());
    }
    StartRoutine(DelayShowLoseIt());
}

// Both toilets on offer were owned already: the offer moves on to the next pair.
void PopupChooseToilet::ChangeAllToiletSkin() {
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        MovePositionsOn(*data);
}

// Takes one of three paths. With a list of 5, position 2 offers entry 2, or shows it as done if it
// is owned; position 5 means the list is used up, so entry 4 is shown as done; position 6 or -1
// changes nothing but the index. The done path does not write idToilet, so after a reset it stays
// 0 and Choose refuses the slot.
void PopupChooseToilet::FillSlot(Slot& slot, int position) {
    slot.index = position;
    const auto size = static_cast<int>(slot.list.size());
    // A position past the end leaves the slot untouched; the list is never read past it.
    if (position < 0 || position > size || size == 0)
        return;
    PlayerDataManager* data = PlayerDataManager::Instance();
    const int open = position == size ? size - 1 : position;
    slot.idToiletOpen = slot.list[open].id;
    if ((data && data->IsToiletItemUnlocked(slot.idToiletOpen)) || position == size) {
        // An entry without a sprite name of its own uses its item name as the sprite.
        if (slot.image)
            slot.image->SetSprite(slot.list[open].sprite.empty() ? slot.list[open].name
                                                                 : slot.list[open].sprite);
        MarkDone(slot);
        // An owned slot counts as finished from the start: with the count at 1, winning the other
        // toilet brings it to 2 and closes the offer.
        _countChoose += 1;
        return;
    }
    const ShopData& entry = slot.list[position];
    slot.name = entry.name;
    slot.idToilet = entry.id;
    if (slot.image)
        slot.image->SetSprite(entry.sprite.empty() ? entry.name : entry.sprite);
}

// The disabled button keeps a finished slot from being chosen twice; ResetSlot undoes all three
// changes.
void PopupChooseToilet::MarkDone(Slot& slot) {
    SetShown(slot.unlock.Get(), true);
    if (slot.badge)
        slot.badge->SetSprite(_iconTick);
    if (slot.button)
        slot.button->SetInteractable(false);
}

void PopupChooseToilet::OnChooseToilet1RewardAdsClose(bool isSuccess) {
    if (isSuccess)
        ChooseToilet1();
}

void PopupChooseToilet::OnChooseToilet2RewardAdsClose(bool isSuccess) {
    if (isSuccess)
        ChooseToilet2();
}

void PopupChooseToilet::ChooseToilet1() {
    Choose(slot1_, true);
}
void PopupChooseToilet::ChooseToilet2() {
    Choose(slot2_, false);
}

void PopupChooseToilet::Choose(Slot& slot, bool men) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    // An id of 0 means the slot has nothing on offer, because it was filled as done or not filled
    // at all.
    if (!data || slot.idToilet <= 0)
        return;
    data->SetUnlockToiletShop(data->UnlockToiletShop() + 1);
    if (men) {
        data->SetMenToilet(slot.name);
    } else {
        data->SetGirlToilet(slot.name);
    }
    if (!data->IsToiletItemUnlocked(slot.idToilet))
        data->SetToiletItemUnlocked(slot.idToilet);
    MarkDone(slot);
    // The stored item number is one below the toilet's id, so id 4 is saved as "3".
    data->SetChooseItemPrefix(men ? kMenSlot : kGirlSlot, std::to_string(slot.idToilet - 1));
    // The player data is complete before the first event goes out, so listeners read the new
    // toilet.
    EventManager::EmitEvent(EventConstants::CHANGE_TOILET_SKIN);
    EventManager::EmitEvent(men ? EventConstants::ACTIVE_TOILET_SKIN_SHOP1
                                : EventConstants::ACTIVE_TOILET_SKIN_SHOP2);
    // Sent last, because CheckActiveAllToilet may close the popup in response, and OnDisable then
    // resets the slot used above.
    EventManager::EmitEvent(EventConstants::ACTIVE_ALL_TOILET);
}

void PopupChooseToilet::CheckActiveAllToilet() {
    _countChoose += 1;
    if (_countChoose < 2)
        return;
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        MovePositionsOn(*data);
    // Cleared before closing, so a finished pair is not carried into the next offer.
    _countChoose = 0;
    CloseTop();
}

void PopupChooseToilet::LoseIt() {
    CloseTop();
}

void PopupChooseToilet::Update() {
    CheckEnded();
}

// Sets the flag to 1 when both positions equal the total; one alone is not enough. Update polls
// this, and OnDisable runs it once more to catch a move made just before the popup closed.
void PopupChooseToilet::CheckEnded() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data)
        return;
    const int total = Constants::TOTAL_TOILET_MEN_SHOP;
    if (data->UnlockToiletReward1() == total && data->UnlockToiletReward2() == total)
        data->SetSubmitChooseToilet(1);
}

void PopupChooseToilet::OnDisable() {
    // Pairs with OnEnable: without a subscription there is nothing to undo, and a repeated disable
    // ends here.
    if (!listening_)
        return;
    CheckEnded();
    if (auto* ads = KorbaltFoundation::Ads::AdsMediationController::Existing(); ads && showMrecController) {
        ads->ForceHideMrec();
    }
    // Hidden again so that the next opening also waits out the delay.
    ShowLoseIt(false);
    _countChoose = 0;
    ResetSlot(slot1_);
    ResetSlot(slot2_);
    EventManager::StopListening(EventConstants::ACTIVE_ALL_TOILET,
                                EventCallback(this, &PopupChooseToilet::CheckActiveAllToilet));
    EventManager::StopListening(EventConstants::CHANGE_ALL_TOILET,
                                EventCallback(this, &PopupChooseToilet::ChangeAllToiletSkin));
    listening_ = false;
}

void PopupChooseToilet::ResetSlot(Slot& slot) {
    if (slot.badge)
        slot.badge->SetSprite(_iconAds);
    SetShown(slot.unlock.Get(), false);
    if (slot.button)
        slot.button->SetInteractable(true);
    // FillSlot's done path leaves this field alone, so an id kept from the last offer could
    // otherwise be chosen again.
    slot.idToilet = 0;
}

// Done is read from the unlock picture rather than a flag, so a slot without that picture reports
// false. Any number other than 1 means the second slot.
bool PopupChooseToilet::IsSlotDone(int slot) const {
    const Slot& s = slot == 1 ? slot1_ : slot2_;
    return s.unlock && s.unlock->Object().ActiveSelf();
}

void PopupChooseToilet::ShowLoseIt(bool shown) {
    if (engine::Button* button = _btnLoseIt.Get())
        button->Object().SetActive(shown);
}

engine::Routine PopupChooseToilet::DelayShowLoseIt() {
    co_await Yielders::Get(kLoseItDelay);
    ShowLoseIt(true);
}
