#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/runtime/Component.h"

namespace engine {

class ComponentRegistry;
class SkeletonAnimation;

// An animation state machine on an object: in every frame hook it takes at
// most one transition and plays the state's animation on track 0 of the
// SkeletonAnimation on the same object. When that skeleton is rebuilt (a
// skin change re-initialises it), the current state's animation is played
// again on the new one.
class AnimatorComponent : public Component {
public:
    AnimatorComponent() = default;
    explicit AnimatorComponent(std::shared_ptr<const AnimatorController> controller);

    // Starts over in the controller's entry state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Null without a controller.
    Animator* GetAnimator() { return animator_ ? &*animator_ : nullptr; }

    // Forwarded to the animator; without a controller they log an error.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);

    // Reads the template's controller key when no controller was given.
    void Awake() override;
    void Update() override;

private:
    friend void RegisterAnimComponents(ComponentRegistry& registry);

    bool HasAnimator(const std::string& parameter) const;
    void PlayCurrentState(SkeletonAnimation& skeleton);

    std::string controllerKey_;  // template: a content key
    std::optional<Animator> animator_;
    int playedGeneration_ = -1;
    bool statePlayed_ = false;
};

}  // namespace engine
