#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    // Local units; the world radius grows with the larger axis of the scale.
    void SetRadius(float radius) {
        radius_ = radius;
        ShapeChanged();
    }

    ColliderShape LocalShape() const override;
    std::string ShapeError() const override;
    const char* TypeName() const override { return "CircleCollider"; }

private:
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);

    float radius_ = 0.5f;
};

}  // namespace engine
