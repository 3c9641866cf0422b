/*
 * Connects the world to the physics scene and the trigger tracker. A step runs in a fixed order:
 * sync transforms and settings in, simulate, collect overlapping trigger pairs, hand them to the
 * tracker. Queries sync first as well, so they see transforms changed since the last step.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsScene.h"
#include "engine/physics/internal/TriggerTracker.h"
#include "engine/runtime/World.h"

namespace engine {

PhysicsSystem::PhysicsSystem(World& world)
    : scene_(std::make_unique<PhysicsScene>(matrix_)), triggers_(std::make_unique<TriggerTracker>()) {
    // Colliders enabled before the system arrived join now.
    for (Rigidbody* body : world.FindObjectsOfType<Rigidbody>()) scene_->Add(*body);
    // The order between bodies and colliders does not matter, as owners are resolved at the next
    // sync.
    for (Collider* collider : world.FindObjectsOfType<Collider>()) scene_->Add(*collider);
}

// Defined here, where PhysicsScene and TriggerTracker are complete types, as destroying a
// unique_ptr requires.
PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::PhysicsStep(float fixedDeltaTime) {
    scene_->Sync();
    scene_->Step(fixedDeltaTime);
    scene_->FindTriggerOverlaps(overlaps_);
    triggers_->Update(overlaps_);
}

void PhysicsSystem::SetGravity(Vec2 gravity) {
    scene_->SetGravity(gravity);
}
Vec2 PhysicsSystem::Gravity() const {
    return scene_->Gravity();
}

Collider* PhysicsSystem::OverlapPoint(Vec2 point, std::uint32_t layerMask) {
    std::vector<Collider*> all = OverlapPointAll(point, layerMask);
    // The list is sorted by creation order, so its front is the oldest.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> PhysicsSystem::OverlapPointAll(Vec2 point, std::uint32_t layerMask) {
    scene_->Sync();
    return scene_->CollidersAt(point, layerMask);
}

Collider* PhysicsSystem::OverlapCircle(Vec2 center, float radius, std::uint32_t layerMask) {
    scene_->Sync();
    std::vector<Collider*> all = scene_->CollidersInCircle(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

RaycastHit PhysicsSystem::Linecast(Vec2 from, Vec2 to, std::uint32_t layerMask) {
    scene_->Sync();
    return scene_->Cast(from, to, layerMask);
}

RaycastHit PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance, std::uint32_t layerMask) {
    // A distance of 20000 is cut to 10000, and NaN fails the comparison and also gets the maximum.
    // A negative distance becomes 0 below, which Linecast answers as a point query.
    float reach = distance < kMaxRayDistance ? distance : kMaxRayDistance;
    return Linecast(origin, origin + direction.Normalized() * (reach > 0 ? reach : 0.0f), layerMask);
}

int PhysicsSystem::ContactCount() const {
    return triggers_->ContactCount();
}

void PhysicsSystem::Register(Collider& collider) {
    scene_->Add(collider);
}

void PhysicsSystem::Unregister(Collider& collider) {
    // Out of the simulation first, so queries made by exit calls miss it.
    scene_->Remove(collider);
    triggers_->Remove(collider);
}

void PhysicsSystem::Register(Rigidbody& body) {
    scene_->Add(body);
}
void PhysicsSystem::Unregister(Rigidbody& body) {
    scene_->Remove(body);
}

}  // namespace engine
