/*
 * Presents the recorded result on entry to END_GAME. OnEnter notifies subscribers through the
 * base, then ProcessWinLose reads the level manager's Result and picks the matching sounds,
 * vibration and popup. The result must be recorded before the state changes, because it is read
 * just once per entry.
 */
#include "level/internal/EndgameAction.h"

#include "engine/log/Log.h"
#include "level/GameManager.h"
#include "level/LevelManager.h"
#include "level/internal/PopupOpener.h"
#include "services/devices/VibrateUtil.h"
#include "services/sound/SoundManager.h"

void EndgameAction::OnEnter() {
    engine::Log::Info("Enter End Game");
    ParentFSMAction::OnEnter();
    ProcessWinLose();
}

void EndgameAction::ProcessWinLose() {
    LevelManager* levelManager = LevelManager::Instance();
    if (!levelManager) {
        return;
    }
    switch (levelManager->Result) {
        case LevelResult::Win:
            ShowWin();
            break;
        case LevelResult::Lose:
            ShowLose();
            break;
        // Entering the state without a result opens no popup and plays nothing.
        case LevelResult::NotDecided:
            break;
    }
}

void EndgameAction::ShowWin() {
    // Sound is optional here: without a sound manager the vibration and the popup still follow.
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayFxSound(LevelResult::Win);
        sound->PlayFxSound(GameSound::CollectCoin1);
    }
    VibrateUtil::VibrateMedium();
    PopupOpener::OpenDialogWithMrec(kPopupWinTemplate);
}

void EndgameAction::ShowLose() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayFxSound(LevelResult::Lose);
    }
    VibrateUtil::VibrateMedium();
    if (GameManager* manager = GetGameManager()) {
        manager->isOpenChest = false;
    }
    PopupOpener::OpenDialogWithMrec(kPopupLoseTemplate);
}
