#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"

namespace engine {

// The running state machine of one character: parameter values and the
// current state. Triggers stay set until a transition uses them or they are
// reset. Step() takes at most one transition: transitions from any state
// first (never into the state already current), then the current state's,
// each in authored order.
class Animator {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    const AnimatorController& Controller() const { return *controller_; }

    // Unknown names, or a trigger call on a bool (and the other way round),
    // are logged as errors naming the parameter and change nothing.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    bool IsTriggerSet(const std::string& name) const;

    // True when the state changed.
    bool Step();
    // Jumps to `state` (logged error when unknown); parameters are kept.
    bool Play(const std::string& state);
    // Back to the entry state with every parameter cleared.
    void Reset();

    const AnimatorController::State& CurrentState() const;
    const std::string& CurrentStateName() const { return CurrentState().name; }

private:
    int Parameter(const std::string& name, AnimatorController::ParameterKind kind) const;
    bool Holds(const AnimatorController::Transition& transition) const;
    void Take(const AnimatorController::Transition& transition);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<bool> values_;
    int state_ = 0;
};

}  // namespace engine
