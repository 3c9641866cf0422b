#pragma once

#include "engine/runtime/Ref.h"
#include "shop/ItemBaseUI.h"

namespace engine {
class ComponentRegistry;
class UiImage;
}  // namespace engine

// A toilet tile: the toilet's picture, owned under "submit_toilet" +
// `idToilet`, chosen under "itemToilet1" (man) / "itemToiet2" (girl; the
// stored slot is spelled so).
class ItemToilet : public ItemBaseUI {
public:
    static constexpr const char* _prefix1 = "itemToilet1";
    static constexpr const char* _prefix2 = "itemToiet2";

    ItemToilet();
    static void Register(engine::ComponentRegistry& registry);

    void OnUnlockToiletRewardClosedAds(bool isSuccess);
    int IdToilet() const { return idToilet; }
    engine::UiImage* Image() const { return image.Get(); }

protected:
    int OwnershipId() const override { return idToilet; }
    void ReadOwnershipId(const ShopData& entry) override { idToilet = entry.id; }
    void ShowPicture(const ShopData& entry) override;
    ShowRewardedController* Rewarded() const override { return showRewarded.Get(); }
    void OnRewardClosed(bool isSuccess) override { OnUnlockToiletRewardClosedAds(isSuccess); }

private:
    engine::Ref<ShowRewardedController> showRewarded;
    engine::Ref<engine::UiImage> image;
    int idToilet = 0;
};
