#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/runtime/Component.h"

namespace engine {

class ComponentRegistry;

// A skeleton on an object: holds the Skeleton and its AnimationState and
// advances them with the world's game time in every frame hook (or real
// time, for portraits that keep moving while the game is paused).
class SkeletonAnimation : public Component {
public:
    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);

    // Assigns the data without rebuilding the skeleton; Initialize uses it.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { data_ = std::move(data); }
    const std::shared_ptr<const SkeletonData>& SkeletonDataAsset() const { return data_; }
    // Skin worn after Initialize; "" wears the data's "default" skin when it has one.
    void SetInitialSkinName(std::string name) { initialSkin_ = std::move(name); }
    const std::string& InitialSkinName() const { return initialSkin_; }
    // Played on track 0 after Initialize; "" plays nothing.
    void SetStartingAnimation(std::string name, bool loop = true);
    const std::string& StartingAnimation() const { return startingAnimation_; }

    // Builds a new skeleton and animation state from the data in its setup
    // pose, wearing the initial skin, playing the starting animation. With
    // `overwrite` false an existing skeleton is kept. An unknown initial skin
    // is logged and the previous skin is kept.
    void Initialize(bool overwrite = true);
    bool IsValid() const { return skeleton_.has_value(); }
    // Null before the first Initialize.
    Skeleton* GetSkeleton() { return skeleton_ ? &*skeleton_ : nullptr; }
    const Skeleton* GetSkeleton() const { return skeleton_ ? &*skeleton_ : nullptr; }
    AnimationState* State() { return state_ ? &*state_ : nullptr; }
    // Counts Initialize calls that built a new skeleton, so drivers notice.
    int Generation() const { return generation_; }

    void SetTimeScale(float scale) { timeScale_ = scale; }
    void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    // Moves the animations on by `delta` seconds and poses the skeleton.
    void Advance(float delta);
    // Poses the skeleton for the current animation times without advancing.
    void ApplyPose();

    void Awake() override;
    void Update() override;

private:
    friend void RegisterAnimComponents(ComponentRegistry& registry);

    void LoadSkeletonKey();
    void WearInitialSkin(const Skin* previous);

    std::shared_ptr<const SkeletonData> data_;
    std::string skeletonKey_;  // template: a content key, read at Awake when no data was given
    std::string initialSkin_;
    std::string startingAnimation_;
    bool startingLoop_ = true;
    std::optional<Skeleton> skeleton_;
    std::optional<AnimationState> state_;
    float timeScale_ = 1.0f;
    bool unscaledTime_ = false;
    int generation_ = 0;
};

}  // namespace engine
