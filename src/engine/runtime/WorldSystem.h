#pragma once

namespace engine {

class World;

// An engine service plugged into a world's frame (physics, input, tweens,
// rendering). The world calls each hook at its place in the frame order;
// systems are called in the order they were added.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    // Start of the frame, before anything else (hand-backs to the main thread).
    virtual void FrameStart() {}
    // Step 1, after every component's fixed-step hook: step the simulation
    // and deliver trigger contacts.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // Step 2: deliver pointer input.
    virtual void DeliverInput() {}
    // Step 5: advance tweens by game and real seconds.
    virtual void AdvanceTweens(float /*gameDelta*/, float /*realDelta*/) {}
    // Step 8: build and submit this frame's picture.
    virtual void Render() {}
};

}  // namespace engine
