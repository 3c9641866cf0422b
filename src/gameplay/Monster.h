#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"

namespace engine {
class AnimatorComponent;
class ComponentRegistry;
class GameObject;
}  // namespace engine

// A chaser: idle until a character walks into its range trigger, then walks
// straight at that character at `speed` world units per second. A character
// reaching a toilet calms it; a death or a win freezes it for good.
class Monster : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    bool IsMoving() const { return isMove; }
    bool IsFrozen() const { return isNoMovePlayer; }
    bool IsFacingRight() const { return _isFacingRight; }

private:
    void StopChasing();
    void Freeze();
    void CheckForDirectionChange();
    void Chase(engine::GameObject& target);
    void SetRunning(bool running);

    float speed = 1.0f;
    bool isMove = false;
    bool isNoMovePlayer = false;
    engine::Vec2 _previousPosition{};
    bool _isFacingRight = false;
    engine::Ref<engine::GameObject> _targetObject;
    engine::Ref<engine::AnimatorComponent> _anim;
};
