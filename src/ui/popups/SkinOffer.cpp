/*
 * Picks the skin at the stored reward position and shows it on one of three skeletons, then either
 * equips it or lets the position advance. Open takes a snapshot of the position, the list and the
 * entry's id and name, and Dress and Equip work only from that snapshot, so they need Open to have
 * run first. CycleCheck and MoveOn change the stored position instead, which shows at the next
 * Open.
 */
#include "ui/popups/SkinOffer.h"

#include <string>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/Constants.h"
#include "data/GameCatalogs.h"
#include "data/PlayerDataManager.h"
#include "data/ShopDataSO.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/popups/CharacterPortraits.h"

void SkinOffer::Open() {
    ShowLoseIt(false);
    PlayerDataManager* data = PlayerDataManager::Instance();
    // The list may come back null, which is treated as an empty one, so the range check below
    // turns the offer off.
    const std::vector<ShopData>* list = GameCatalogs::Shop().GetDataSkinByUnlockRewardAndCoin(_rewardtype);
    _shopDatas = list ? *list : std::vector<ShopData>{};
    _indexReward = data ? data->UnlockSkinReward() : 0;
    // A position past the list's end is never read: nothing is offered.
    offered_ = _indexReward >= 0 && _indexReward < static_cast<int>(_shopDatas.size());
    if (!offered_)
        return;
    const ShopData& entry = _shopDatas[_indexReward];
    _idSkin = entry.id;
    (IsMen() ? _nameSkinMen : _nameSkinGirl) = entry.name;
    Dress();
}

// Can be called repeatedly, since it only reads what Open stored. With nothing offered it returns
// early and leaves the skeletons as they are.
void SkinOffer::Dress() const {
    if (!offered_)
        return;
    const std::string& name = OfferedSkin();
    if (IsMen()) {
        CharacterPortraits::SetShown(_skeletonGraphicGirl.Get(), false);
        // The hand skin has a skeleton of its own, so a man's skin picks between two: the unused
        // one is hidden before the other is dressed.
        const bool hand = name == CharacterPortraits::kHandSkin;
        CharacterPortraits::SetShown(hand ? _skeletonGraphicMen.Get() : _skeletonHand.Get(), false);
        CharacterPortraits::ShowSkin(hand ? _skeletonHand.Get() : _skeletonGraphicMen.Get(), name);
    } else {
        CharacterPortraits::SetShown(_skeletonGraphicMen.Get(), false);
        CharacterPortraits::SetShown(_skeletonHand.Get(), false);
        CharacterPortraits::ShowSkin(_skeletonGraphicGirl.Get(), name);
    }
}

void SkinOffer::CycleCheck() const {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (data && Constants::TOTAL_SKIN_SHOP == data->UnlockSkinReward() + 1)
        data->SetUnlockSkinReward(0);
}

// Does nothing when Open found no entry. The stored position is left alone here; only MoveOn and
// CycleCheck change it.
void SkinOffer::Equip() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data || !offered_)
        return;
    data->SetSkinItemUnlocked(_idSkin);
    // The slot value counts from 0 while skin ids count from 1, so id 5 is stored as "4".
    const std::string slotValue = std::to_string(_idSkin - 1);
    if (IsMen()) {
        // The slot is stored before the event goes out, so a listener that reads it finds the new
        // choice.
        data->SetChooseItemPrefix(kMenSlot, slotValue);
        EventManager::EmitEvent(EventConstants::ACTIVE_SKIN_SHOP1);
        data->SetMenSkin(_nameSkinMen);
    } else {
        data->SetChooseItemPrefix(kGirlSlot, slotValue);
        EventManager::EmitEvent(EventConstants::ACTIVE_SKIN_SHOP2);
        data->SetGirlSkin(_nameSkinGirl);
    }
}

void SkinOffer::MoveOn() {
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetUnlockSkinReward(data->UnlockSkinReward() + 1);
}

void SkinOffer::ShowLoseIt(bool shown) const {
    if (engine::Button* button = _btnLoseIt.Get())
        button->Object().SetActive(shown);
}
