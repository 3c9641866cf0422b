/*
 * Notifies subscribers before it starts the level, so they hear of the lobby first.
 */
#include "level/internal/LobbyAction.h"

#include "engine/log/Log.h"
#include "level/GameManager.h"

void LobbyAction::OnEnter() {
    engine::Log::Info("Enter Lobby Game");
    ParentFSMAction::OnEnter();
    if (GameManager* manager = GetGameManager()) {
        manager->StartLevel();
    }
}
