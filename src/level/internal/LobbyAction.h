#pragma once

#include "level/internal/ParentFSMAction.h"

// LOBBY is passed through at once: entering it starts the level run, which
// moves the machine on to IN_GAME before the request returns.
class LobbyAction : public ParentFSMAction {
public:
    using ParentFSMAction::ParentFSMAction;

    void OnEnter() override;
    std::string ToString() const override { return "LobbyAction"; }
};
