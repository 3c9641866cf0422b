#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/ShopData.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/FieldTableBuilder.h"
#include "engine/runtime/Ref.h"
#include "shop/ShopItemKind.h"

namespace engine {
class Button;
class GameObject;
class UiImage;
class UiText;
}  // namespace engine
class ShowRewardedController;

// One tile of the shop: a catalog entry (`idItem`, its place in its list)
// that is locked (the overlay `_unlock` with a coin price or an advert
// icon), owned, or in use by the man or the girl. Its button buys a locked
// item (coins or a rewarded advert) and equips an owned one for the item's
// gender. The shop keeps one mark per gender and kind, the tile in use; a
// tile taking a mark gives the previous holder back its "choose" look.
//
// The tile reads its catalog entry the first time it is enabled, dresses
// itself when it first starts (lock icon, price, picture), and rebuilds its
// marks from the stored choices every time it is enabled. It listens to the
// choices made elsewhere from its first enabling on, each event until it has
// heard it once, as the offer popups send them while the shop is closed.
class ItemBaseUI : public engine::Component {
public:
    static constexpr const char* kInUse = "使用中";
    static constexpr const char* kChoose = "选";
    static constexpr const char* kFree = "免费";

    // The tile's button: equip when owned, else buy or watch the advert.
    void UseItem();
    // A rewarded advert was watched to the end: the item is owned.
    void OpenReward();

    int IdItem() const { return idItem; }
    const std::string& NameItem() const { return nameItem; }
    ItemGenderType GenderType() const { return genderType; }
    UnlockSkinType UnlockItem() const { return unlockItem; }
    bool IsLocked() const;
    // This tile is the stored choice of `gender`.
    bool IsChosen(ItemGenderType gender) const;
    engine::Button* BtnUse() const { return btnUse.Get(); }
    engine::UiText* TxtBtn() const { return txtBtn.Get(); }
    engine::UiImage* LayerItem() const { return layerItem.Get(); }
    engine::UiImage* IconUnlock() const { return iconUnlock.Get(); }
    engine::UiText* TxtUnlock() const { return txtUnlock.Get(); }
    const std::string& ImgUse() const { return imgUse; }
    const std::string& ImgUsed() const { return imgUsed; }
    const std::string& LayerItemUse() const { return layerItemUse; }
    const std::string& LayerItemUsed() const { return layerItemUsed; }
    const ShopItemKind& Kind() const { return kind_; }

    // The looks of the state table: "使用中" or "选".
    void ShowInUse();
    void ShowChoosable();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

protected:
    explicit ItemBaseUI(const ShopItemKind& kind) : kind_(kind) {}

    // The template fields both tiles have, under the names the shop uses.
    template <typename T>
    static void RegisterCommonFields(engine::FieldTableBuilder<T>& fields) {
        fields.Field("btnUse", &ItemBaseUI::btnUse)
            .Field("txtBtn", &ItemBaseUI::txtBtn)
            .Field("_unlock", &ItemBaseUI::_unlock)
            .Field("idItem", &ItemBaseUI::idItem)
            .Field("txtUnlock", &ItemBaseUI::txtUnlock)
            .Field("ads", &ItemBaseUI::ads)
            .Field("coin", &ItemBaseUI::coin)
            .Field("iconUnlock", &ItemBaseUI::iconUnlock)
            .Field("imgUse", &ItemBaseUI::imgUse)
            .Field("imgUsed", &ItemBaseUI::imgUsed)
            .Field("layerItem", &ItemBaseUI::layerItem)
            .Field("layerItemUse", &ItemBaseUI::layerItemUse)
            .Field("layerItemUsed", &ItemBaseUI::layerItemUsed);
    }

    // The entry's ownership id: `idSkin` or `idToilet`.
    virtual int OwnershipId() const = 0;
    virtual void ReadOwnershipId(const ShopData& entry) = 0;
    // The entry's own picture: the character preview or the toilet.
    virtual void ShowPicture(const ShopData& entry) = 0;
    virtual ShowRewardedController* Rewarded() const = 0;
    // The advert's result, bound when the tile first starts.
    virtual void OnRewardClosed(bool isSuccess) = 0;

    const ShopData* Entry() const { return entryRead_ ? &entry_ : nullptr; }

private:
    bool ReadEntry();
    bool IsOwnedInStore() const;
    void ShowLockIcon();
    void TakeMark(ItemGenderType gender);
    void RebuildMark(ItemGenderType gender);
    void UsingItem(ItemGenderType gender);
    void BuyWithCoins();
    void OnChosenElsewhere(ItemGenderType gender);
    void OnChosenElsewhereMen() { OnChosenElsewhere(ItemGenderType::MEN); }
    void OnChosenElsewhereGirl() { OnChosenElsewhere(ItemGenderType::GIRL); }
    void Listen(ItemGenderType gender, bool on);
    void SetLocked(bool locked);

    const ShopItemKind& kind_;
    std::vector<ShopData> _listToilet;
    std::vector<ShopData> _listSkin;
    std::string nameItem;
    ItemGenderType genderType = ItemGenderType::MEN;
    engine::Ref<engine::Button> btnUse;
    engine::Ref<engine::UiText> txtBtn;
    UnlockSkinType unlockItem = UnlockSkinType::NONE;
    engine::Ref<engine::GameObject> _unlock;
    int idItem = 0;
    engine::Ref<engine::UiText> txtUnlock;
    std::string ads = "IconVideo";
    std::string coin = "Coin";
    engine::Ref<engine::UiImage> iconUnlock;
    std::string imgUse;
    std::string imgUsed;
    engine::Ref<engine::UiImage> layerItem;
    std::string layerItemUse;
    std::string layerItemUsed;

    ShopData entry_;
    bool entryRead_ = false;
    bool started_ = false;
    bool listening_[2] = {false, false};
};
