/*
 * Drives the SkeletonAnimation on the same object from an Animator. Awake loads a controller by
 * key if none was given, the setters pass parameter changes on, and Update steps the machine once
 * and plays the state it ends in. statePlayed_ and playedGeneration_ record what was last played
 * and on which skeleton generation, so a state is started once and not in every frame.
 */
#include "engine/anim/AnimatorComponent.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonContentCache.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"

namespace engine {

AnimatorComponent::AnimatorComponent(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void AnimatorComponent::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) {
        animator_.reset();
        return;
    }
    animator_.emplace(std::move(controller));
    // Makes the next Update play the entry state even if no transition is taken.
    statePlayed_ = false;
}

void AnimatorComponent::Awake() {
    // A controller set beforehand wins over the key, and having neither is not an error at this
    // point.
    if (animator_ || controllerKey_.empty()) {
        return;
    }
    ContentLoadResult<AnimatorController> loaded = SkeletonContentCache::Controller(controllerKey_);
    if (!loaded.Ok()) {
        Log::Error("Animator on \"" + Object().Name() + "\": controller \"" + controllerKey_ +
                   "\" cannot be used: " + loaded.error);
        return;
    }
    SetController(std::move(loaded.data));
}

// The parameter name only serves the error text; whether it exists is checked later by the
// Animator.
bool AnimatorComponent::HasAnimator(const std::string& parameter) const {
    if (!animator_) {
        Log::Error("Animator on \"" + Object().Name() + "\" has no controller (parameter \"" + parameter +
                   "\")");
    }
    return animator_.has_value();
}

void AnimatorComponent::SetTrigger(const std::string& name) {
    if (HasAnimator(name)) {
        animator_->SetTrigger(name);
    }
}

void AnimatorComponent::ResetTrigger(const std::string& name) {
    if (HasAnimator(name)) {
        animator_->ResetTrigger(name);
    }
}

void AnimatorComponent::SetBool(const std::string& name, bool value) {
    if (HasAnimator(name)) {
        animator_->SetBool(name, value);
    }
}

void AnimatorComponent::Update() {
    auto* skeleton = Object().GetComponent<SkeletonAnimation>();
    // Returns before Step, so triggers set while the skeleton is not ready are kept until it is.
    if (!animator_ || !skeleton || !skeleton->State()) {
        return;
    }
    bool changed = animator_->Step();
    if (changed || !statePlayed_ || playedGeneration_ != skeleton->Generation()) {
        PlayCurrentState(*skeleton);
    }
}

void AnimatorComponent::PlayCurrentState(SkeletonAnimation& skeleton) {
    const AnimatorController::State& state = animator_->CurrentState();
    // The result is not looked at: if the animation is refused, the state still counts as played,
    // so the attempt is not repeated each frame.
    skeleton.State()->SetAnimation(0, state.animation, state.loop);
    // The skeleton may already have had its frame hook this frame.
    skeleton.ApplyPose();
    playedGeneration_ = skeleton.Generation();
    statePlayed_ = true;
}

}  // namespace engine
