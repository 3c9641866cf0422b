#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class ComponentRegistry;

enum class BodyType { Static, Kinematic, Dynamic };

// A body that owns the colliders on its object and its children.
//
// Static and kinematic bodies go where their transform goes (tweens and
// direct writes move them); kinematic ones also move by their velocity.
// Dynamic bodies are simulated and write their position and rotation back
// to the transform after every physics step; a transform written by the game
// teleports them. Values are world units, seconds and degrees. Everything
// set here takes effect at the next physics step, so a body can be set up
// straight after it is created.
class Rigidbody : public Component {
public:
    BodyType Type() const { return type_; }
    void SetType(BodyType type);
    bool IsKinematic() const { return type_ == BodyType::Kinematic; }
    // Switches between kinematic and dynamic.
    void SetIsKinematic(bool kinematic) { SetType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond);

    // Applied at the body's centre of mass in the next step (dynamic bodies only).
    void AddImpulse(Vec2 impulse) { pendingImpulse_ += impulse; }
    void AddForce(Vec2 force) { pendingForce_ += force; }

    // 0 by default: the game is seen from above.
    float GravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float Mass() const { return mass_; }
    // Must be above 0; a bad value is refused with an error.
    void SetMass(float mass);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    friend void RegisterPhysicsComponents(ComponentRegistry& registry);

    BodyType type_ = BodyType::Dynamic;
    Vec2 velocity_{};
    float angularVelocity_ = 0.0f;
    Vec2 pendingImpulse_{};
    Vec2 pendingForce_{};
    float gravityScale_ = 0.0f;
    float mass_ = 1.0f;
    bool velocityWritten_ = false;  // the game set a velocity since the last step
    bool settingsChanged_ = true;   // type, gravity scale or mass
};

}  // namespace engine
