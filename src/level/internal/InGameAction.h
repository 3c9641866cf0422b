#pragma once

#include "level/internal/ParentFSMAction.h"

// IN_GAME only announces itself: while a level is played the flow is driven
// by the gameplay flags and the end-game listener, not by this state.
class InGameAction : public ParentFSMAction {
public:
    using ParentFSMAction::ParentFSMAction;

    void OnEnter() override;
    std::string ToString() const override { return "InGameAction"; }
};
