/*
 * Keeps a state's event table and its ordered action list, which FSM reads when it follows an
 * event or runs a hook pass. Destinations and actions are held as plain pointers and are not owned
 * here. SendEvent goes to the owning machine, so the transition is taken from whichever state is
 * current there, not necessarily this one.
 */
#include "core/FSMState.h"

#include <algorithm>
#include <string>

#include "core/FSM.h"
#include "core/FSMAction.h"
#include "engine/log/Log.h"

void FSMState::AddTransition(int id, FSMState* destinationState) {
    if (destinationState == nullptr) {
        engine::Log::Error("state " + std::to_string(id_) + " was given no destination for transition " +
                           std::to_string(id));
        return;
    }
    // try_emplace leaves an existing entry alone: if event 3 already leads to A, adding 3 to B
    // logs an error and 3 still leads to A.
    if (!transitionMap_.try_emplace(id, destinationState).second) {
        engine::Log::Error("state " + std::to_string(id_) + " already contains transition for " +
                           std::to_string(id));
    }
}

FSMState* FSMState::GetTransition(int eventId) const {
    auto it = transitionMap_.find(eventId);
    return it == transitionMap_.end() ? nullptr : it->second;
}

void FSMState::AddAction(FSMAction* action) {
    if (action == nullptr) {
        engine::Log::Warning("state " + std::to_string(id_) + " was given no action to add");
        return;
    }
    if (std::find(actions_.begin(), actions_.end(), action) != actions_.end()) {
        engine::Log::Warning("This state already contains " + action->ToString());
        return;
    }
    if (action->GetOwner() != this) {
        engine::Log::Warning("This state doesn't own " + action->ToString());
    }
    actions_.push_back(action);
}

bool FSMState::RemoveAction(FSMAction* action) {
    FSMState* current = owner_ ? owner_->CurrentState() : nullptr;
    if (current != nullptr && action != nullptr) {
        const std::vector<FSMAction*>& running = current->GetActions();
        if (std::find(running.begin(), running.end(), action) != running.end()) {
            action->OnExit();
        }
    }
    // Searched only after OnExit, because that hook may itself add or remove actions and an
    // iterator taken earlier could be invalid.
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) {
        return false;
    }
    actions_.erase(it);
    return true;
}

void FSMState::SendEvent(int eventId) {
    if (owner_ != nullptr) {
        owner_->SendEvent(eventId);
    }
}
