#pragma once

#include "engine/runtime/Vec2.h"

namespace engine {

class GameObject;

// Position, rotation about z (degrees, counter-clockwise) and scale of an
// object relative to its parent; world values are derived through the
// parent chain on request.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return owner_; }
    Transform* Parent() const;

    Vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec2 position) { localPosition_ = position; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    Vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec2 scale) { localScale_ = scale; }

    Vec2 Position() const;
    void SetPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    // The product of the scales up the chain (rotation ignored, as a lossy scale).
    Vec2 LossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;
    Vec2 TransformDirection(Vec2 local) const;
    // The object's local x and y axes in world space, unit length.
    Vec2 Right() const;
    Vec2 Up() const;

    void Translate(Vec2 delta) { SetPosition(Position() + delta); }

private:
    GameObject& owner_;
    Vec2 localPosition_{};
    float localRotation_ = 0.0f;
    Vec2 localScale_{1.0f, 1.0f};
};

}  // namespace engine
