#pragma once

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "core/FSMState.h"

class FSMAction;

// A finite-state machine: states identified by integers, each with its
// actions' hooks for entering, every frame, late in every frame, every physics
// step and leaving. It starts without a current state and has no end state.
//
// Every hook pass stops as soon as a hook changes the machine's state, so the
// remaining actions of a state that was left are skipped; a change made from
// inside a hook runs completely (exit, switch, enter) before that. Changing to
// the current state runs its exit and enter passes again.
class FSM {
public:
    // What GetCurrentState() answers before the machine is started.
    static constexpr int NoState = std::numeric_limits<int>::min();

    explicit FSM(std::string name) : name_(std::move(name)) {}
    virtual ~FSM() = default;
    FSM(const FSM&) = delete;
    FSM& operator=(const FSM&) = delete;

    const std::string& Name() const { return name_; }

    // Nothing (with a warning) when the id is taken; the first state stays.
    FSMState* AddState(int id);
    void Start(int stateId);
    void ChangeToState(FSMState* state);
    void EnterState(FSMState* state);
    void ExitState(FSMState* state);

    void Update();
    void LateUpdate();
    void FixedUpdate();

    // Follows the current state's transition for the event, if it has one.
    void SendEvent(int eventId);
    FSMState* ResolveTransition(int eventId) const;
    int GetCurrentState() const { return currentState_ ? currentState_->GetId() : NoState; }
    FSMState* CurrentState() const { return currentState_; }

private:
    void RunPass(FSMState* state, void (FSMAction::*hook)());

    std::string name_;
    FSMState* currentState_ = nullptr;
    std::map<int, std::unique_ptr<FSMState>> stateMap_;
};
