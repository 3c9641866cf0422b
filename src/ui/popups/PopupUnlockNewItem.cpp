/*
 * Claims the offered skin and moves on: PlayNow advances the offer, counts the skin, equips it and
 * starts the next level.
 */
#include "ui/popups/PopupUnlockNewItem.h"

#include "data/Constants.h"
#include "data/PlayerDataManager.h"
#include "level/GameManager.h"
#include "level/LevelController.h"

void PopupUnlockNewItem::Register(engine::ComponentRegistry& registry) {
    RegisterAs(registry, "PopupUnlockNewItem");
}

void PopupUnlockNewItem::PlayNow() {
    LevelController* level = LevelController::Instance();
    // At the last level it only closes; nothing is counted or equipped.
    if (level && level->currentLevelNumber == Constants::TOTAL_GAME_LEVEL) {
        CloseTop();
        return;
    }
    SkinOffer::MoveOn();
    if (PlayerDataManager* data = PlayerDataManager::Instance())
        data->SetUnlockSkinShop(data->UnlockSkinShop() + 1);
    offer_.Equip();
    if (GameManager* gm = GameManager::Instance())
        gm->NextLevelPopupUnlock();
}
