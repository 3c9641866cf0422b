#pragma once

#include "core/FSMAction.h"
#include "engine/ui/UiEvent.h"

class GameManager;

// Base of the game's three state actions: each knows the game manager it
// drives and tells subscribers when its state is entered and left. No part
// of the game subscribes today; the notifications are there for tools and
// tests that want to follow the flow.
class ParentFSMAction : public FSMAction {
public:
    using Notification = engine::UiEvent<>;

    ParentFSMAction(GameManager* gameManager, FSMState* owner)
        : FSMAction(owner), gameManager_(gameManager) {}

    GameManager* GetGameManager() const { return gameManager_; }
    Notification& Entered() { return entered_; }
    Notification& Exited() { return exited_; }

    void OnEnter() override;
    void OnExit() override;

private:
    GameManager* gameManager_;
    Notification entered_;
    Notification exited_;
};
