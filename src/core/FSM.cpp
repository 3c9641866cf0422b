/*
 * Moves a machine between its states and runs hooks on the actions of the state involved.
 * SendEvent looks up a transition on the current state and hands the destination to ChangeToState,
 * which runs the exit pass, switches, and runs the enter pass. The frame and physics updates go
 * through the same RunPass, so before Start they do nothing.
 */
#include "core/FSM.h"

#include <vector>

#include "core/FSMAction.h"
#include "engine/log/Log.h"

FSMState* FSM::AddState(int id) {
    if (stateMap_.contains(id)) {
        engine::Log::Warning("The FSM already contains: " + std::to_string(id));
        return nullptr;
    }
    auto [it, inserted] = stateMap_.emplace(id, std::make_unique<FSMState>(id, this));
    return it->second.get();
}

void FSM::Start(int stateId) {
    auto it = stateMap_.find(stateId);
    if (it == stateMap_.end()) {
        engine::Log::Warning("The FSM doesn't contain: " + std::to_string(stateId));
        return;
    }
    ChangeToState(it->second.get());
}

void FSM::ChangeToState(FSMState* state) {
    // Null and states of another machine are refused before any exit hook runs, so a rejected
    // change leaves the current state untouched.
    if (state == nullptr || state->GetOwner() != this) {
        engine::Log::Warning("The FSM " + name_ + " can't change to a state it doesn't own" +
                             (state ? ": " + std::to_string(state->GetId()) : std::string()));
        return;
    }
    if (currentState_ != nullptr) {
        ExitState(currentState_);
    }
    // Switched between the two passes: exit hooks still see the old state as current, while enter
    // hooks already see the new one.
    currentState_ = state;
    EnterState(state);
}

void FSM::EnterState(FSMState* state) {
    RunPass(state, &FSMAction::OnEnter);
}
void FSM::ExitState(FSMState* state) {
    RunPass(state, &FSMAction::OnExit);
}

void FSM::Update() {
    RunPass(currentState_, &FSMAction::OnUpdate);
}
void FSM::LateUpdate() {
    RunPass(currentState_, &FSMAction::OnLateUpdate);
}
void FSM::FixedUpdate() {
    RunPass(currentState_, &FSMAction::OnFixedUpdate);
}

void FSM::SendEvent(int eventId) {
    if (currentState_ == nullptr) {
        engine::Log::Warning("The FSM " + name_ + " has not been started; event " + std::to_string(eventId) +
                             " was ignored");
        return;
    }
    if (FSMState* destination = currentState_->GetTransition(eventId)) {
        ChangeToState(destination);
        return;
    }
    engine::Log::Warning("The current state " + std::to_string(currentState_->GetId()) + " of FSM " + name_ +
                         " has no transition for event " + std::to_string(eventId));
}

FSMState* FSM::ResolveTransition(int eventId) const {
    return currentState_ ? currentState_->GetTransition(eventId) : nullptr;
}

void FSM::RunPass(FSMState* state, void (FSMAction::*hook)()) {
    if (state == nullptr) {
        return;
    }
    // Indexed and re-measured on every step: actions appended during the
    // pass are reached.
    const std::vector<FSMAction*>& actions = state->GetActions();
    // Taken from the machine, not from the state argument: EnterState and ExitState are public and
    // may be given a state that is not current.
    const FSMState* remembered = currentState_;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (currentState_ != remembered) {
            return;
        }
        (actions[i]->*hook)();
    }
}
