#pragma once

#include "ui/popups/SkinOfferPopup.h"

// The free skin of a full unlock bar (template 9), stacked on the win
// popup. Claiming unlocks and equips it and moves straight on to the next
// level; the characters wear it from that level on.
class PopupUnlockNewItem : public SkinOfferPopup<PopupUnlockNewItem> {
public:
    static void Register(engine::ComponentRegistry& registry);
    void PlayNow() override;
};
