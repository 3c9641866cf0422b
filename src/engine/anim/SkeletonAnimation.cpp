/*
 * Keeps a skeleton and its animation state in step: both are rebuilt together from the shared
 * data, and the state's pose is then applied to the skeleton. Awake loads data by content key when
 * none was given and builds only if no skeleton exists yet. Update hands the scaled or unscaled
 * frame time to Advance, which does nothing until a build has succeeded.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/SkeletonContentCache.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace engine {

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

void SkeletonAnimation::SetStartingAnimation(std::string name, bool loop) {
    startingAnimation_ = std::move(name);
    startingLoop_ = loop;
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (skeleton_ && !overwrite) {
        return;
    }
    if (!data_) {
        Log::Error("SkeletonAnimation on \"" + Object().Name() + "\" has no skeleton data");
        return;
    }
    std::optional<Skin> previous;
    // The skin is copied out before emplace destroys the old skeleton. It is kept only when the
    // data is the same object, because skins are keyed by slot index and another rig may number
    // its slots differently.
    if (skeleton_ && skeleton_->GetSkin() && skeleton_->DataPtr() == data_) {
        previous = *skeleton_->GetSkin();
    }
    skeleton_.emplace(data_);
    state_.emplace(data_);
    ++generation_;
    WearInitialSkin(previous ? &*previous : nullptr);
    if (!startingAnimation_.empty()) {
        state_->SetAnimation(0, startingAnimation_, startingLoop_);
    }
    ApplyPose();
}

void SkeletonAnimation::WearInitialSkin(const Skin* previous) {
    // With no initial skin name the previous skin is not consulted, so a rebuild goes back to
    // "default".
    if (initialSkin_.empty()) {
        if (data_->FindSkin("default")) {
            skeleton_->SetSkin("default");
        }
        return;
    }
    if (!skeleton_->SetSkin(initialSkin_) && previous) {
        skeleton_->SetSkin(*previous);
    }
}

void SkeletonAnimation::Advance(float delta) {
    if (!state_) {
        return;
    }
    state_->Update(delta * timeScale_);
    ApplyPose();
}

void SkeletonAnimation::ApplyPose() {
    if (!state_) {
        return;
    }
    // The pose must be on the skeleton before its world transforms are worked out, or they would
    // show the last pose.
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

void SkeletonAnimation::LoadSkeletonKey() {
    ContentLoadResult<SkeletonData> loaded = SkeletonContentCache::Skeleton(skeletonKey_);
    if (!loaded.Ok()) {
        Log::Error("SkeletonAnimation on \"" + Object().Name() + "\": skeleton \"" + skeletonKey_ +
                   "\" cannot be used: " + loaded.error);
        return;
    }
    data_ = std::move(loaded.data);
}

void SkeletonAnimation::Awake() {
    if (!data_ && !skeletonKey_.empty()) {
        LoadSkeletonKey();
    }
    if (!skeleton_ && data_) {
        Initialize();
    }
}

void SkeletonAnimation::Update() {
    const Clock& clock = GetWorld().Time();
    Advance(unscaledTime_ ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

}  // namespace engine
