/*
 * Claims the offered skin: moves the offer on, adds one to the stored unlock count, equips the
 * skin and announces the change, then closes the popup.
 */
#include "ui/popups/PopupChooseUnlockSkin.h"

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/Constants.h"
#include "data/PlayerDataManager.h"
#include "level/LevelController.h"

void PopupChooseUnlockSkin::Register(engine::ComponentRegistry& registry) {
    RegisterAs(registry, "PopupChooseUnlockSkin");
}

void PopupChooseUnlockSkin::PlayNow() {
    LevelController* level = LevelController::Instance();
    // On the level numbered TOTAL_GAME_LEVEL the popup just closes; without a level controller the
    // claim still goes through.
    if (!level || level->currentLevelNumber != Constants::TOTAL_GAME_LEVEL) {
        SkinOffer::MoveOn();
        if (PlayerDataManager* data = PlayerDataManager::Instance())
            data->SetUnlockSkinShop(data->UnlockSkinShop() + 1);
        offer_.Equip();
        EventManager::EmitEvent(EventConstants::CHANGE_SKIN_CHARACTER);
    }
    CloseTop();
}
