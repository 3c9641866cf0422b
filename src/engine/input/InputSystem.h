#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/PointerInterceptor.h"
#include "engine/input/PointerState.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

class World;

// Pointer input: add one with world.AddSystem<InputSystem>(world), after the
// PhysicsSystem it picks colliders with.
//
// The window layer (or a test) pushes raw samples between frames; at the
// start of the next frame they become the PointerState, and at frame step 2
// they are routed:
//  - a press goes to the collider under the pointer: of several, the newest
//    (highest creation order), as the latest placed is drawn on top; every
//    enabled component of its object gets OnPointerDown. A press on nothing
//    goes nowhere;
//  - while held, the pressed object gets OnPointerDrag for every move (and
//    once on a frame without moves), and on release OnPointerUp, wherever
//    the pointer is by then. A pressed object that is destroyed gets nothing more.
// Several samples within one frame are routed in order, each with Pointer()
// as it stood at that sample: every move while held is a drag at its own
// position, so a quick flick reaches its target point by point. A held
// frame without moves still sends one drag where the pointer is (not in the
// frame of the press or release). An interceptor (the UI) is asked first about every press; a press it
// takes, with its drag and release, goes to it alone.
class InputSystem : public WorldSystem {
public:
    using Mapping = std::function<Vec2(Vec2)>;

    explicit InputSystem(World& world);

    void PushPointerDown(Vec2 screenPosition);
    void PushPointerMove(Vec2 screenPosition);
    void PushPointerUp(Vec2 screenPosition);
    void PushPointerUp();  // where the pointer last was
    // Esc on a desktop, the back button on a phone; a back press is also a key.
    void PushBackPressed();
    void PushKeyPressed();

    // Set by the app from the main camera; identity until then, so tests
    // can work in world units. `toScreen` lets scripted gestures aim in world units.
    void SetScreenMapping(Mapping toWorld, Mapping toScreen);
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    // Which layers a press can pick; all by default.
    void SetPickMask(std::uint32_t layerMask) { pickMask_ = layerMask; }
    // Not owned; null removes it. It must stay alive while installed.
    void SetInterceptor(PointerInterceptor* interceptor) { interceptor_ = interceptor; }
    PointerInterceptor* Interceptor() const { return interceptor_; }
    // The current press was taken by the interceptor.
    bool PressIntercepted() const { return intercepted_; }

    const PointerState& Pointer() const { return pointer_; }
    bool AnyKeyPressed() const { return anyKey_; }
    bool BackPressed() const { return back_; }
    // The object the current press went to, or null.
    GameObject* PressedObject() const { return pressed_.Get(); }

    void FrameStart() override;
    void DeliverInput() override;

private:
    enum class SampleKind { Down, Move, Up };
    struct Sample {
        SampleKind kind;
        Vec2 screen;
    };

    void Apply(const Sample& sample);
    // True when the sample was delivered as a drag.
    bool Route(const Sample& sample);
    bool Drag(Vec2 screen);
    GameObject* Pick(Vec2 worldPosition) const;
    void Send(GameObject& target, void (Component::*hook)(const PointerEvent&), Vec2 screen);

    World& world_;
    Mapping toWorld_;
    Mapping toScreen_;
    std::uint32_t pickMask_ = Layers::kAll;
    PointerInterceptor* interceptor_ = nullptr;
    bool intercepted_ = false;
    std::vector<Sample> pending_;
    std::vector<Sample> frame_;
    PointerState pointer_;
    Vec2 lastPushed_{};
    bool heldPushed_ = false;  // as the pushed samples leave it
    bool heldBeforeFrame_ = false;
    bool anyKeyPending_ = false;
    bool backPending_ = false;
    bool anyKey_ = false;
    bool back_ = false;
    Ref<GameObject> pressed_;
};

}  // namespace engine
