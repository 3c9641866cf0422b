/*
 * Passes state entry and exit to subscribers; overrides must call these.
 */
#include "level/internal/ParentFSMAction.h"

void ParentFSMAction::OnEnter() {
    entered_.Invoke();
}

void ParentFSMAction::OnExit() {
    exited_.Invoke();
}
