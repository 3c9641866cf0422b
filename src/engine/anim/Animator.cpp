/*
 * Runs one character's state machine over a shared, read-only controller. The name-based calls
 * resolve a parameter through Parameter to an index and read or write its flag in values_; Step
 * tests those flags with Holds and changes state with Take. Triggers and bools share that one
 * vector, parallel to the controller's Parameters(), and differ in that Take clears the triggers
 * it used. Reset sizes the vector, so the constructor runs it before anything can index it.
 */
#include "engine/anim/Animator.h"

#include "engine/log/Log.h"

namespace engine {

namespace {

using Kind = AnimatorController::ParameterKind;

const char* KindName(Kind kind) {
    return kind == Kind::Trigger ? "trigger" : "bool";
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    Reset();
}

// Gives an index that is valid for values_, or -1 once the error is logged, so callers only have
// to test the sign.
int Animator::Parameter(const std::string& name, Kind kind) const {
    int index = controller_->FindParameter(name);
    if (index < 0) {
        Log::Error("Animator parameter not found: \"" + name + "\" in " + controller_->Name());
        return -1;
    }
    if (controller_->Parameters()[static_cast<size_t>(index)].kind != kind) {
        Log::Error("Animator parameter \"" + name + "\" in " + controller_->Name() + " is not a " +
                   KindName(kind));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(const std::string& name) {
    if (int index = Parameter(name, Kind::Trigger); index >= 0) {
        values_[static_cast<size_t>(index)] = true;
    }
}

void Animator::ResetTrigger(const std::string& name) {
    if (int index = Parameter(name, Kind::Trigger); index >= 0) {
        values_[static_cast<size_t>(index)] = false;
    }
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int index = Parameter(name, Kind::Bool); index >= 0) {
        values_[static_cast<size_t>(index)] = value;
    }
}

bool Animator::GetBool(const std::string& name) const {
    int index = Parameter(name, Kind::Bool);
    return index >= 0 && values_[static_cast<size_t>(index)];
}

bool Animator::IsTriggerSet(const std::string& name) const {
    int index = Parameter(name, Kind::Trigger);
    return index >= 0 && values_[static_cast<size_t>(index)];
}

// A transition without conditions holds at once, as nothing in the loop can fail it.
bool Animator::Holds(const AnimatorController::Transition& transition) const {
    for (const auto& condition : transition.conditions) {
        if (values_[static_cast<size_t>(condition.parameter)] != condition.value) {
            return false;
        }
    }
    return true;
}

// Clears just the triggers this transition names: one that needs trigger A and bool B unsets A,
// keeps B, and leaves any other trigger set for a later step.
void Animator::Take(const AnimatorController::Transition& transition) {
    for (const auto& condition : transition.conditions) {
        if (controller_->Parameters()[static_cast<size_t>(condition.parameter)].kind == Kind::Trigger) {
            values_[static_cast<size_t>(condition.parameter)] = false;
        }
    }
    state_ = transition.to;
}

bool Animator::Step() {
    using Transition = AnimatorController::Transition;
    for (const Transition& t : controller_->Transitions()) {
        // Without the test against state_, a bool that stays true would retake the transition on
        // every step and keep restarting the state.
        if (t.from == Transition::kAnyState && t.to != state_ && Holds(t)) {
            Take(t);
            return true;
        }
    }
    for (const Transition& t : controller_->Transitions()) {
        // A state may lead back to itself here; Step then returns true as well, which makes the
        // caller play the state again.
        if (t.from == state_ && Holds(t)) {
            Take(t);
            return true;
        }
    }
    return false;
}

bool Animator::Play(const std::string& state) {
    int index = controller_->FindState(state);
    if (index < 0) {
        Log::Error("Animator state not found: \"" + state + "\" in " + controller_->Name());
        return false;
    }
    state_ = index;
    return true;
}

void Animator::Reset() {
    values_.assign(controller_->Parameters().size(), false);
    state_ = controller_->EntryState();
}

// The index is not checked, so the controller needs at least one state and an entry state within
// range; AnimatorControllerLoader refuses files that break this.
const AnimatorController::State& Animator::CurrentState() const {
    return controller_->States()[static_cast<size_t>(state_)];
}

}  // namespace engine
