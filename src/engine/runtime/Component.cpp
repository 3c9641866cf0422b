/*
 * Connects a component to its object and world, and passes enabling, disabling and routines on to
 * the world. Routines are started under the component's own pointer, which is how StopAllRoutines
 * finds them. Apart from the two state queries, which test for null, reaching the object or world
 * needs `object_` to be set.
 */
#include "engine/runtime/Component.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace engine {

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

World& Component::GetWorld() const {
    return object_->GetWorld();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && object_ && object_->ActiveInHierarchy();
}

bool Component::IsDestroyRequested() const {
    return destroyRequested_ || (object_ && object_->IsDestroyRequested());
}

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    // Changed before the world is told, so IsActiveAndEnabled already sees the new flag during the
    // call.
    enabled_ = enabled;
    if (enabled) {
        GetWorld().ActivateComponent(*this);
    } else {
        GetWorld().DeactivateComponent(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // An inactive component starts nothing, as a routine would stop at once.
    if (!IsActiveAndEnabled() || destroyRequested_) {
        return 0;
    }
    return GetWorld().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetWorld().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAllOf(this);
}

namespace {

// Parameters are taken by value, so the coroutine keeps its own `action` across the waits. A delay
// of 1 and a rate of 2 call it after about 1, 3 and 5 seconds.
Routine RepeatRoutine(std::function<void()> action, float delay, float rate) {
    co_await Wait(delay);
    action();
    while (rate > 0) {
        co_await Wait(rate);
        action();
    }
}

}  // namespace

RoutineId Component::InvokeRepeating(std::function<void()> action, float delay, float rate) {
    return StartRoutine(RepeatRoutine(std::move(action), delay, rate));
}

}  // namespace engine
