/*
 * Gives each collider its creation number, world box and body, and registers it with the
 * PhysicsSystem while it is enabled. The box and the body are worked out afresh on each call, so
 * there is no cached result to refresh after a move or a change of parent.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace engine {
namespace {

// One counter for all collider types, so their numbers can be compared with each other.
std::uint64_t g_nextCreationOrder = 1;

}  // namespace

Collider::Collider() : creationOrder_(g_nextCreationOrder++) {}

engine::Bounds Collider::Bounds() const {
    const Transform& t = GetTransform();
    ColliderShape shape = LocalShape();
    if (shape.points.empty()) {
        return {t.Position(), t.Position()};
    }
    Vec2 first = t.TransformPoint(shape.points.front());
    // Starts at a real corner, as a box started at zero would always include the world origin.
    engine::Bounds box{first, first};
    for (Vec2 local : shape.points) {
        Vec2 p = t.TransformPoint(local);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
    }
    Vec2 scale = t.LossyScale();
    // Radius 0.5 under scale (2, -3) pads by 1.5; without fabs a mirrored axis would count as the
    // smaller one.
    float pad = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    box.min -= {pad, pad};
    box.max += {pad, pad};
    return box;
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Starts at the collider's own object, and a disabled body does not end the search.
    for (GameObject* o = &Object(); o; o = o->Parent()) {
        for (Rigidbody* body : o->GetComponents<Rigidbody>()) {
            if (body->IsActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (auto* physics = GetWorld().GetSystem<PhysicsSystem>()) {
        physics->Register(*this);
    }
}

void Collider::OnDisable() {
    if (auto* physics = GetWorld().GetSystem<PhysicsSystem>()) {
        physics->Unregister(*this);
    }
}

}  // namespace engine
