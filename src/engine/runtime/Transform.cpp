/*
 * Derives world values by walking up the parents on each call; nothing is cached. Going up, a
 * point is scaled, rotated, then shifted at each level; going down, those steps are undone in
 * reverse, starting from the root. The world setters store a local value computed from the
 * parent's present state, so a parent that moves later still carries the child along.
 */
#include "engine/runtime/Transform.h"

#include <cmath>
#include <numbers>

#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Positive angles turn counter-clockwise: (1, 0) by 90 gives about (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    float c = std::cos(degrees * kDegToRad);
    float s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 LocalToParent(const Transform& t, Vec2 p) {
    Vec2 scaled{p.x * t.LocalScale().x, p.y * t.LocalScale().y};
    return Rotate(scaled, t.LocalRotation()) + t.LocalPosition();
}

// With position (5, 0), no rotation and scale 2, the point (9, 0) maps to (2, 0). An axis of zero
// scale cannot be inverted and gives 0, which avoids a division by zero.
Vec2 ParentToLocal(const Transform& t, Vec2 p) {
    Vec2 v = Rotate(p - t.LocalPosition(), -t.LocalRotation());
    Vec2 s = t.LocalScale();
    return {s.x != 0 ? v.x / s.x : 0.0f, s.y != 0 ? v.y / s.y : 0.0f};
}

}  // namespace

Transform* Transform::Parent() const {
    GameObject* parent = owner_.Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 p = LocalToParent(*this, local);
    return Parent() ? Parent()->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 inParent = Parent() ? Parent()->InverseTransformPoint(world) : world;
    return ParentToLocal(*this, inParent);
}

// Position and scale are left out, so the vector keeps its length.
Vec2 Transform::TransformDirection(Vec2 local) const {
    return Rotate(local, Rotation());
}

Vec2 Transform::Position() const {
    return Parent() ? Parent()->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec2 position) {
    localPosition_ = Parent() ? Parent()->InverseTransformPoint(position) : position;
}

// Angles are summed without wrapping: 300 under a parent at 100 gives 400.
float Transform::Rotation() const {
    return Parent() ? Parent()->Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float degrees) {
    localRotation_ = Parent() ? degrees - Parent()->Rotation() : degrees;
}

Vec2 Transform::LossyScale() const {
    if (!Parent()) {
        return localScale_;
    }
    Vec2 p = Parent()->LossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y};
}

Vec2 Transform::Right() const {
    return Rotate({1, 0}, Rotation());
}
Vec2 Transform::Up() const {
    return Rotate({0, 1}, Rotation());
}

}  // namespace engine
