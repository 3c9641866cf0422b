#include "shop/ShopMark.h"

#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "shop/ItemBaseUI.h"

void ShopMark::Hold(ItemBaseUI& tile) {
    tile_.Reset(&tile);
    button_.Reset(tile.BtnUse());
    txt_.Reset(tile.TxtBtn());
    layer_.Reset(tile.LayerItem());
}

// The first tile enabled holds both genders' marks for a moment (it stores
// both default choices); it must not lose its own look to the other's.
bool ShopMark::ShowsThisGender() const {
    ItemBaseUI* tile = tile_.Get();
    return tile && tile->GenderType() == gender_;
}

void ShopMark::Clear() {
    if (IsSet() && ShowsThisGender())
        tile_->ShowChoosable();
}

void ShopMark::ReleaseUnlessChosen() {
    ItemBaseUI* tile = tile_.Get();
    if (!tile || tile->IsChosen(gender_))
        return;
    if (ShowsThisGender())
        tile->ShowChoosable();
    *this = ShopMark(gender_);
}
