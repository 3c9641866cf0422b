/*
 * Turns the pointer's screen position into a world point and asks physics for a collider there
 * within the mask. A hit is returned with that same point, while a null world, a missing system or
 * a miss gives a default ContactInfo.
 */
#include "gameplay/internal/RaycastDetector.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/World.h"

ContactInfo RaycastDetector::RayCastCross(std::uint32_t layerMask) const {
    if (!world_) {
        return {};
    }
    auto* input = world_->GetSystem<engine::InputSystem>();
    auto* physics = world_->GetSystem<engine::PhysicsSystem>();
    if (!input || !physics) {
        return {};
    }
    engine::Vec2 point = input->ScreenToWorld(input->Pointer().screenPosition);
    // A ray of no direction meets only what contains the point itself.
    engine::Collider* hit = physics->OverlapPoint(point, layerMask);
    if (!hit) {
        return {};
    }
    return {true, point, hit, &hit->GetTransform()};
}
