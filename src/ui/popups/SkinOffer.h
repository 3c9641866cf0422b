#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/ShopData.h"
#include "engine/runtime/FieldTableBuilder.h"
#include "engine/runtime/Ref.h"

namespace engine {
class Button;
class SkeletonAnimation;
class UiImage;
}  // namespace engine
class ShowHideBannerController;
class ShowRewardedController;

// What the two skin offers share (the unlock-new-skin popup after a full
// bar, and the skin choice at the start of some levels): the next reward
// skin, read at opening from the reward position, on the man's portrait
// for an even position and on the girl's for an odd one; its claim, which
// unlocks and equips it; and the decline, which moves the position on.
class SkinOffer {
public:
    static constexpr const char* kMenSlot = "itemSkin1";
    static constexpr const char* kGirlSlot = "itemSkin2";

    // The template fields, under the names the popups use.
    template <typename T, typename Owner>
    static void RegisterFields(engine::FieldTableBuilder<T>& fields, SkinOffer Owner::*offer) {
        fields.Field("_btnClaim", offer, &SkinOffer::_btnClaim)
            .Field("_btnLoseIt", offer, &SkinOffer::_btnLoseIt)
            .Field("_imageReward", offer, &SkinOffer::_imageReward)
            .Field("_rewardtype", offer, &SkinOffer::_rewardtype)
            .Field("_skeletonGraphicMen", offer, &SkinOffer::_skeletonGraphicMen)
            .Field("_skeletonGraphicGirl", offer, &SkinOffer::_skeletonGraphicGirl)
            .Field("_skeletonHand", offer, &SkinOffer::_skeletonHand)
            .Field("showHideBannerController", offer, &SkinOffer::showHideBannerController)
            .Field("showRewardClaim", offer, &SkinOffer::showRewardClaim);
    }

    // Reads the position and dresses the portrait; hides the lose-it button.
    void Open();
    // Puts the offered skin on its portrait (again).
    void Dress() const;
    // Every frame: a stored position of 17 starts the offers over at 0.
    void CycleCheck() const;
    // Unlocks and equips the offered skin for its character.
    void Equip();
    // Moves the reward position on by one.
    static void MoveOn();
    void ShowLoseIt(bool shown) const;

    int IndexReward() const { return _indexReward; }
    int IdSkin() const { return _idSkin; }
    bool IsMen() const { return _indexReward % 2 == 0; }
    const std::string& OfferedSkin() const { return IsMen() ? _nameSkinMen : _nameSkinGirl; }
    ShowRewardedController* ClaimAd() const { return showRewardClaim.Get(); }

private:
    engine::Ref<engine::Button> _btnClaim;
    engine::Ref<engine::Button> _btnLoseIt;
    engine::Ref<engine::UiImage> _imageReward;
    std::vector<ShopData> _shopDatas;
    EquipmentType _rewardtype = EquipmentType::SKIN;
    int _indexReward = 0;
    std::string _nameSkinMen;
    std::string _nameSkinGirl;
    engine::Ref<engine::SkeletonAnimation> _skeletonGraphicMen;
    engine::Ref<engine::SkeletonAnimation> _skeletonGraphicGirl;
    engine::Ref<engine::SkeletonAnimation> _skeletonHand;
    int _idSkin = 0;
    engine::Ref<ShowHideBannerController> showHideBannerController;
    engine::Ref<ShowRewardedController> showRewardClaim;
    bool offered_ = false;  // the position was inside the list at opening
};
