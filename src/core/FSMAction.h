#pragma once

#include <string>

class FSMState;

// One piece of behaviour of a state. The game derives its actions from this
// and overrides the hooks it needs; every hook does nothing here. An action
// is not owned by the states it is attached to: whoever makes it keeps it
// alive while it is attached (the game's machine holds its actions as
// members).
class FSMAction {
public:
    explicit FSMAction(FSMState* owner) : owner_(owner) {}
    virtual ~FSMAction() = default;
    FSMAction(const FSMAction&) = delete;
    FSMAction& operator=(const FSMAction&) = delete;

    // The state the action was made for.
    FSMState* GetOwner() const { return owner_; }

    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnExit() {}

    // How warnings name the action: its class name unless overridden.
    virtual std::string ToString() const;

private:
    FSMState* owner_;
};
