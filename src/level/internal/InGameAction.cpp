/*
 * Logs the entry and leaves the notification to the base class.
 */
#include "level/internal/InGameAction.h"

#include "engine/log/Log.h"

void InGameAction::OnEnter() {
    engine::Log::Info("Enter In Game");
    ParentFSMAction::OnEnter();
}
