/*
 * Stores parameters and states in the order they are added and returns their positions, which
 * conditions and transitions use as plain indices.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/runtime/IndexOfName.h"

namespace engine {

// Duplicate names are not rejected here; each call adds an entry.
int AnimatorController::AddParameter(Parameter parameter) {
    parameters_.push_back(std::move(parameter));
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddState(State state) {
    states_.push_back(std::move(state));
    return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::FindParameter(const std::string& name) const {
    return IndexOfName(parameters_, name);
}

int AnimatorController::FindState(const std::string& name) const {
    return IndexOfName(states_, name);
}

}  // namespace engine
