#pragma once

#include <map>
#include <vector>

class FSM;
class FSMAction;

// A state of an FSM: an integer id, event-driven transitions to other states
// of the same machine, and an ordered list of actions whose hooks run while
// the machine is in it. Made by FSM::AddState and owned by the machine.
class FSMState {
public:
    FSMState(int id, FSM* owner) : id_(id), owner_(owner) {}
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    // The first transition declared for an event stays; a second is an error.
    void AddTransition(int id, FSMState* destinationState);
    FSMState* GetTransition(int eventId) const;

    // A duplicate is refused; an action made for another state is attached
    // with a warning.
    void AddAction(FSMAction* action);
    // Calls the action's OnExit first when it belongs to the machine's current
    // state; returns whether it was in this state's list.
    bool RemoveAction(FSMAction* action);
    const std::vector<FSMAction*>& GetActions() const { return actions_; }

    void SendEvent(int eventId);
    int GetId() const { return id_; }
    FSM* GetOwner() const { return owner_; }

private:
    int id_;
    FSM* owner_;
    std::map<int, FSMState*> transitionMap_;
    std::vector<FSMAction*> actions_;
};
