#pragma once

#include "data/GameEnums.h"
#include "engine/runtime/Ref.h"

namespace engine {
class Button;
class UiImage;
class UiText;
}  // namespace engine
class ItemBaseUI;

// One of the shop's four "in use" marks (a gender's skin or toilet): the
// tile that carries it, with its button, label and background.
class ShopMark {
public:
    explicit ShopMark(ItemGenderType gender = ItemGenderType::MEN) : gender_(gender) {}

    // `tile`'s triple becomes the mark.
    void Hold(ItemBaseUI& tile);
    // The marked tile goes back to "choose"; the mark stays where it is.
    void Clear();
    // The marked tile, when it is no longer the stored choice, goes back to
    // "choose" and the mark is empty.
    void ReleaseUnlessChosen();

    bool IsSet() const { return button_ && txt_; }
    ItemBaseUI* Tile() const { return tile_.Get(); }
    engine::Button* Button() const { return button_.Get(); }
    engine::UiText* Txt() const { return txt_.Get(); }
    engine::UiImage* Layer() const { return layer_.Get(); }

private:
    bool ShowsThisGender() const;

    ItemGenderType gender_;
    engine::Ref<engine::Button> button_;
    engine::Ref<engine::UiText> txt_;
    engine::Ref<engine::UiImage> layer_;
    engine::Ref<ItemBaseUI> tile_;
};
