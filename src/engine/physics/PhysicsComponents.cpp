/*
 * Registers the collider and body types with the component registry, binding template field names
 * straight to private members. Values written that way bypass the setters and their checks, so bad
 * ones have to be caught later, as Rigidbody::Awake does for the mass and ShapeError does for
 * outlines.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/ComponentRegistry.h"

namespace engine {
namespace {

// Adds the fields shared by colliders first, then returns the builder so the caller can chain the
// fields of its own type.
template <typename T>
FieldTableBuilder<T> RegisterCollider(ComponentRegistry& registry, const char* name) {
    FieldTableBuilder<T> fields = registry.Register<T>(name);
    Collider::AddColliderFields(fields);
    return fields;
}

}  // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.RegisterEnum<BodyType>(
        "BodyType",
        {{"Static", BodyType::Static}, {"Kinematic", BodyType::Kinematic}, {"Dynamic", BodyType::Dynamic}});

    RegisterCollider<CircleCollider>(registry, "CircleCollider").Field("radius", &CircleCollider::radius_);
    RegisterCollider<BoxCollider>(registry, "BoxCollider").Field("size", &BoxCollider::size_);
    RegisterCollider<PolygonCollider>(registry, "PolygonCollider").Field("points", &PolygonCollider::points_);
    RegisterCollider<EdgeCollider>(registry, "EdgeCollider")
        .Field("points", &EdgeCollider::points_)
        .Field("edgeRadius", &EdgeCollider::edgeRadius_);

    registry.Register<Rigidbody>("Rigidbody")
        .Field("bodyType", &Rigidbody::type_)
        .Field("gravityScale", &Rigidbody::gravityScale_)
        .Field("mass", &Rigidbody::mass_)
        .Field("velocity", &Rigidbody::velocity_);
}

}  // namespace engine
