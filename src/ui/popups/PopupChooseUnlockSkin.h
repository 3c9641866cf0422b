#pragma once

#include "ui/popups/SkinOfferPopup.h"

// The skin offer at the start of some levels (template 16). Claiming
// unlocks and equips the skin at once, so the running level's characters
// change their look, and returns to the level.
class PopupChooseUnlockSkin : public SkinOfferPopup<PopupChooseUnlockSkin> {
public:
    static void Register(engine::ComponentRegistry& registry);
    void PlayNow() override;
};
