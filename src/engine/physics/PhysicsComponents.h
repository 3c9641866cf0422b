#pragma once

namespace engine {

class ComponentRegistry;

// Makes the physics components available to templates: "CircleCollider"
// (radius), "BoxCollider" (size), "PolygonCollider" (points), "EdgeCollider"
// (points, edgeRadius), each with isTrigger and offset, and "Rigidbody"
// (bodyType: Static / Kinematic / Dynamic, gravityScale, mass, velocity).
// Lengths are the object's local units; velocity is world units per second.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
