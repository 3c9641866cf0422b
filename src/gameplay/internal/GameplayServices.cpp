/*
 * Looks the sound manager up afresh on every call, so no pointer is held here that could outlive
 * it.
 */
#include "gameplay/internal/GameplayServices.h"

#include "services/sound/SoundManager.h"

void GameplayServices::PlaySound(GameSound sound) {
    if (SoundManager* manager = SoundManager::Instance()) {
        manager->PlayFxSound(sound);
    }
}

void GameplayServices::StopSound(GameSound sound) {
    if (SoundManager* manager = SoundManager::Instance()) {
        manager->StopSound(sound);
    }
}
