#pragma once

#include <string>
#include <vector>

namespace engine {

// The immutable description of an animation state machine: parameters,
// states (each playing one animation of the skeleton) and transitions.
// Loaded by AnimatorControllerLoader; shared by every Animator using it.
class AnimatorController {
public:
    enum class ParameterKind { Trigger, Bool };
    struct Parameter {
        std::string name;
        ParameterKind kind = ParameterKind::Trigger;
    };
    struct State {
        std::string name;
        std::string animation;
        bool loop = true;
    };
    // A trigger must be set, or a bool must equal `value`.
    struct Condition {
        int parameter = 0;
        bool value = true;
    };
    struct Transition {
        static constexpr int kAnyState = -1;
        int from = kAnyState;
        int to = 0;
        std::vector<Condition> conditions;  // all must hold
    };

    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    // Where it came from (the file path), for error texts.
    const std::string& Name() const { return name_; }

    int AddParameter(Parameter parameter);
    int AddState(State state);
    void AddTransition(Transition transition) { transitions_.push_back(std::move(transition)); }
    void SetEntryState(int state) { entry_ = state; }

    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<State>& States() const { return states_; }
    // In authored order; the first whose conditions hold is taken.
    const std::vector<Transition>& Transitions() const { return transitions_; }
    int EntryState() const { return entry_; }
    // -1 when absent.
    int FindParameter(const std::string& name) const;
    int FindState(const std::string& name) const;

private:
    std::string name_;
    std::vector<Parameter> parameters_;
    std::vector<State> states_;
    std::vector<Transition> transitions_;
    int entry_ = 0;
};

}  // namespace engine
