#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/RoutineScheduler.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class Collider;
class GameObject;
class Transform;
class World;

// A pointer event delivered to the component whose collider was pressed.
// Drag and release follow the press even when the pointer leaves the collider.
struct PointerEvent {
    Vec2 worldPosition;
    Vec2 screenPosition;
};

// Base of every behaviour attached to an object. The world calls the hooks
// in this order within a frame (see World::Tick):
//   Awake (once, when the object is first active) → OnEnable → Start (before
//   the first frame hook) → FixedUpdate (every 0.02 s of game time) →
//   trigger hooks (after each physics step) → pointer hooks → Update →
//   routines → tweens → LateUpdate → OnDisable / OnDestroy.
// Hooks use the world's clock (Time().DeltaTime()), never the wall clock.
class Component {
public:
    Component() : token_(std::make_shared<LifeToken>()) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // The hooks called every frame or every contact. A class that leaves
    // one empty has it marked the first time it runs, and the world calls
    // it no more: most components need none of them.
    enum Hook : std::uint8_t {
        kUpdate = 1 << 0,
        kFixedUpdate = 1 << 1,
        kLateUpdate = 1 << 2,
        kTriggerEnter = 1 << 3,
        kTriggerStay = 1 << 4,
        kTriggerExit = 1 << 5,
    };
    bool HookIsEmpty(Hook hook) const { return (emptyHooks_ & hook) != 0; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { emptyHooks_ |= kUpdate; }
    virtual void FixedUpdate() { emptyHooks_ |= kFixedUpdate; }
    virtual void LateUpdate() { emptyHooks_ |= kLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter(Collider& /*other*/) { emptyHooks_ |= kTriggerEnter; }
    virtual void OnTriggerStay(Collider& /*other*/) { emptyHooks_ |= kTriggerStay; }
    virtual void OnTriggerExit(Collider& /*other*/) { emptyHooks_ |= kTriggerExit; }

    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}

    GameObject& Object() const { return *object_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Destroy was asked for this component or its object; it is freed at the
    // end of the frame and gets no more hooks.
    bool IsDestroyRequested() const;

    // Routines run until they end or this component is disabled or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls `action` after `delay` seconds of game time, then every `rate`
    // seconds (rate <= 0: once). Stops with the component, like a routine.
    RoutineId InvokeRepeating(std::function<void()> action, float delay, float rate);
    RoutineId Invoke(std::function<void()> action, float delay) {
        return InvokeRepeating(std::move(action), delay, 0);
    }

    std::weak_ptr<LifeToken> LifeTokenOf() const { return token_; }

private:
    friend class GameObject;
    friend class World;

    GameObject* object_ = nullptr;
    std::shared_ptr<LifeToken> token_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool hookEnabled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyRequested_ = false;
    std::uint8_t emptyHooks_ = 0;
};

}  // namespace engine
