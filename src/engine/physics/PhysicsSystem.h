#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/WorldSystem.h"

namespace engine {

class Collider;
class PhysicsScene;
class Rigidbody;
class TriggerTracker;
class World;

// The world's 2D physics: add one with world.AddSystem<PhysicsSystem>(world).
//
// Every fixed step (0.02 s of game time), after every FixedUpdate: the
// transforms the game moved are pushed into the simulation, the simulation
// steps (no gravity by default), dynamic bodies write their transforms back,
// and then trigger contacts are decided for every pair of live colliders
// of which at least one is a trigger, whatever their body types:
// OnTriggerEnter once, OnTriggerStay on every later step while they overlap,
// OnTriggerExit when they part (see TriggerTracker for the order).
//
// A collider that is disabled or destroyed, or whose object is deactivated,
// ends its contacts: the other side gets OnTriggerExit at once (the game
// destroys coins and lines on contact and expects the exit). An object
// waiting to be destroyed takes no part in later steps and gets no calls.
// Colliders of the same body never pair.
//
// Colliders and bodies may be created, changed and destroyed from any hook,
// trigger calls included: the simulation picks them up at the next step or
// query. Queries see the transforms as they are at the moment of the call.
class PhysicsSystem : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void PhysicsStep(float fixedDeltaTime) override;

    CollisionMatrix& Matrix() { return matrix_; }
    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const;

    // The oldest collider containing `point` within the mask. Edges never
    // contain a point.
    Collider* OverlapPoint(Vec2 point, std::uint32_t layerMask = Layers::kAll);
    // Every collider containing `point`, oldest first.
    std::vector<Collider*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = Layers::kAll);
    // The oldest collider touching the circle.
    Collider* OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask = Layers::kAll);
    // The nearest collider along the segment, triggers included. A collider
    // that contains `from` is not met from inside. A cast of no length
    // (from == to, or a zero direction) is a point query: it hits what
    // contains the point, with fraction 0 and no normal.
    RaycastHit Linecast(Vec2 from, Vec2 to, std::uint32_t layerMask = Layers::kAll);
    // As Linecast along `direction` for `distance` (capped at kMaxRayDistance).
    RaycastHit Raycast(Vec2 origin, Vec2 direction, float distance = kMaxRayDistance,
                       std::uint32_t layerMask = Layers::kAll);
    static constexpr float kMaxRayDistance = 10000.0f;

    // Contacts currently overlapping (for tests and the debug console).
    int ContactCount() const;

    // Called by colliders and bodies as they are enabled and disabled.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

private:
    CollisionMatrix matrix_;
    std::unique_ptr<PhysicsScene> scene_;
    std::unique_ptr<TriggerTracker> triggers_;
    std::vector<std::pair<Collider*, Collider*>> overlaps_;  // the last step's, kept for its memory
};

}  // namespace engine
