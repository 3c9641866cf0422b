/*
 * Declares the tile that plugs skins into ItemBaseUI through the protected overrides, which take
 * the id and the picture from a catalog entry and name the advert controller. ReadOwnershipId
 * copies the entry's id and OwnershipId hands it back, so the entry must be read before the id
 * means anything.
 */
#pragma once

#include "engine/runtime/Ref.h"
#include "shop/ItemBaseUI.h"

namespace engine {
class ComponentRegistry;
class SkeletonAnimation;
}  // namespace engine

// A skin tile: the man or the girl wearing the skin, owned under
// "submit_skin" + `idSkin`, chosen under "itemSkin1" (man) / "itemSkin2" (girl).
class ItemSkin : public ItemBaseUI {
public:
    static constexpr const char* _prefix1 = "itemSkin1";
    static constexpr const char* _prefix2 = "itemSkin2";

    ItemSkin();
    static void Register(engine::ComponentRegistry& registry);

    void OnUnlockSkinRewardClosedAds(bool isSuccess);
    int IdSkin() const { return idSkin; }
    engine::SkeletonAnimation* MenPreview() const { return menPreview.Get(); }
    engine::SkeletonAnimation* GirlPreview() const { return girlPreview.Get(); }

protected:
    int OwnershipId() const override { return idSkin; }
    void ReadOwnershipId(const ShopData& entry) override { idSkin = entry.id; }
    void ShowPicture(const ShopData& entry) override;
    ShowRewardedController* Rewarded() const override { return showRewardedController.Get(); }
    // Passes the result on unchanged, so the public handler alone decides whether a reward is due.
    void OnRewardClosed(bool isSuccess) override { OnUnlockSkinRewardClosedAds(isSuccess); }

private:
    engine::Ref<engine::SkeletonAnimation> menPreview;
    engine::Ref<engine::SkeletonAnimation> girlPreview;
    engine::Ref<ShowRewardedController> showRewardedController;
    // Stays 0 until ReadOwnershipId has run.
    int idSkin = 0;
};
