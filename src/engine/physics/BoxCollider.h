#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An axis-aligned box in the object's local frame, centred on the offset.
class BoxCollider : public Collider {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) {
        size_ = size;
        ShapeChanged();
    }

    ColliderShape LocalShape() const override;
    std::string ShapeError() const override;
    const char* TypeName() const override { return "BoxCollider"; }

private:
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);

    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
