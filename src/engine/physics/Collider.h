#pragma once

#include <cstdint>
#include <string>

#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderShape.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/FieldTableBuilder.h"
#include "engine/runtime/GameObject.h"

namespace engine {

class Rigidbody;

// A 2D shape that takes part in physics, trigger contacts and queries.
//
// The collider belongs to the Rigidbody on its object or on its nearest
// parent; without one it is static and follows its transform, wherever the
// game moves it. Its layer is its object's layer. A disabled collider (or one
// on an inactive object) is gone from physics: contacts end and queries miss
// it. Shapes follow the object's world scale; a shape scaled to nothing
// simply has no extent until it grows again.
class Collider : public Component {
public:
    Collider();

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
    // Shift of the shape in the object's local units.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) {
        offset_ = offset;
        ShapeChanged();
    }
    int Layer() const { return Object().Layer(); }

    // World-space box around the shape, computed from the current transform.
    engine::Bounds Bounds() const;
    // The enabled Rigidbody this collider moves with, or null.
    Rigidbody* AttachedRigidbody() const;
    // Colliders are ordered by creation: contacts are reported in this order
    // and pointer presses pick the newest of overlapping colliders.
    std::uint64_t CreationOrder() const { return creationOrder_; }

    // Grows whenever a setter changes the local shape.
    std::uint64_t ShapeVersion() const { return shapeVersion_; }
    // The shape in the object's local units, offset included.
    virtual ColliderShape LocalShape() const = 0;
    // Why the authored values make no shape ("radius must be above 0 ..."),
    // or empty when they are fine.
    virtual std::string ShapeError() const { return {}; }
    // "CircleCollider", ...: names the collider in log lines.
    virtual const char* TypeName() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Registers the fields every collider type shares: "isTrigger", "offset".
    template <typename T>
    static void AddColliderFields(FieldTableBuilder<T>& fields) {
        fields.Field("isTrigger", &Collider::isTrigger_).Field("offset", &Collider::offset_);
    }

protected:
    void ShapeChanged() { ++shapeVersion_; }

private:
    std::uint64_t creationOrder_;
    std::uint64_t shapeVersion_ = 0;
    Vec2 offset_{};
    bool isTrigger_ = false;
};

}  // namespace engine
