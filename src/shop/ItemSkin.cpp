/*
 * Supplies the skin-specific half of a shop tile whose shared behaviour comes from ItemBaseUI. A
 * constant record of slots, events and PlayerDataManager operations goes to the base constructor,
 * and ShowPicture puts the catalog entry's skin on the man's or the girl's portrait, hiding the
 * other. An advert that closes with success ends in the inherited OpenReward.
 */
#include "shop/ItemSkin.h"

#include "core/EventConstants.h"
#include "data/PlayerDataManager.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "services/ads/ShowRewardedController.h"
#include "ui/popups/CharacterPortraits.h"

namespace {

// Filled by position, so the entries must keep the field order of ShopItemKind; in each pair the
// man's comes first (MEN = 0).
const ShopItemKind kSkinKind{
    EquipmentType::SKIN,
    {ItemSkin::_prefix1, ItemSkin::_prefix2},
    {EventConstants::ACTIVE_SKIN_SHOP1, EventConstants::ACTIVE_SKIN_SHOP2},
    "Skin",
    "",
    &PlayerDataManager::IsSkinItemUnlocked,
    &PlayerDataManager::SetSkinItemUnlocked,
    &PlayerDataManager::UnlockSkinShop,
    &PlayerDataManager::SetUnlockSkinShop,
    {&PlayerDataManager::SetMenSkin, &PlayerDataManager::SetGirlSkin},
};

}  // namespace

ItemSkin::ItemSkin() : ItemBaseUI(kSkinKind) {}

void ItemSkin::Register(engine::ComponentRegistry& registry) {
    auto fields = registry.Register<ItemSkin>("ItemSkin");
    RegisterCommonFields(fields);
    fields.Field("menPreview", &ItemSkin::menPreview)
        .Field("girlPreview", &ItemSkin::girlPreview)
        .Field("showRewardedController", &ItemSkin::showRewardedController);
}

void ItemSkin::OnUnlockSkinRewardClosedAds(bool isSuccess) {
    if (isSuccess)
        OpenReward();
}

// The basic look wears the Christmas hat, as the characters in the level do.
void ItemSkin::ShowPicture(const ShopData& entry) {
    const bool man = entry.genderType == ItemGenderType::MEN;
    // ShowGirl does not switch its portrait on, so this must do it for a girl's skin; ShowMan
    // activates the man's by itself.
    if (engine::SkeletonAnimation* girl = girlPreview.Get())
        girl->Object().SetActive(!man);
    if (man) {
        CharacterPortraits::ShowMan(menPreview.Get(), nullptr, entry.name);
    } else {
        if (engine::SkeletonAnimation* boy = menPreview.Get())
            boy->Object().SetActive(false);
        CharacterPortraits::ShowGirl(girlPreview.Get(), entry.name);
    }
}
