/*
 * Fits toilets into the shop tile of ItemBaseUI. One constant record hands the base the slots,
 * events and PlayerDataManager operations for toilets, and the tile adds a single sprite picture
 * that serves both genders. An advert closed with success leads to the inherited OpenReward; any
 * other close does nothing.
 */
#include "shop/ItemToilet.h"

#include "core/EventConstants.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "services/ads/ShowRewardedController.h"

namespace {

// The order is that of ShopItemKind's fields, and the first of each pair belongs to the man.
const ShopItemKind kToiletKind{
    EquipmentType::TOILET,
    {ItemToilet::_prefix1, ItemToilet::_prefix2},
    {EventConstants::ACTIVE_TOILET_SKIN_SHOP1, EventConstants::ACTIVE_TOILET_SKIN_SHOP2},
    "Toilet",
    "toilet_",
    &PlayerDataManager::IsToiletItemUnlocked,
    &PlayerDataManager::SetToiletItemUnlocked,
    &PlayerDataManager::UnlockToiletShop,
    &PlayerDataManager::SetUnlockToiletShop,
    {&PlayerDataManager::SetMenToilet, &PlayerDataManager::SetGirlToilet},
};

}  // namespace

ItemToilet::ItemToilet() : ItemBaseUI(kToiletKind) {}

void ItemToilet::Register(engine::ComponentRegistry& registry) {
    auto fields = registry.Register<ItemToilet>("ItemToilet");
    RegisterCommonFields(fields);
    fields.Field("showRewarded", &ItemToilet::showRewarded).Field("image", &ItemToilet::image);
}

void ItemToilet::OnUnlockToiletRewardClosedAds(bool isSuccess) {
    if (isSuccess)
        OpenReward();
}

void ItemToilet::ShowPicture(const ShopData& entry) {
    if (engine::UiImage* picture = image.Get())
        picture->SetSprite(entry.sprite);
}
