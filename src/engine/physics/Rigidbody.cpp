/*
 * Holds the settings, velocity and pushes the game gives a body. The setters store a value and
 * raise a flag, which PhysicsScene reads and clears when it syncs; they do not touch the
 * simulation directly. Enabling and disabling add the body to and take it from the world's
 * PhysicsSystem, if there is one.
 */
#include "engine/physics/Rigidbody.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace engine {

void Rigidbody::SetType(BodyType type) {
    if (type != type_) {
        type_ = type;
        settingsChanged_ = true;
    }
}

void Rigidbody::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    velocityWritten_ = true;
}

void Rigidbody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    velocityWritten_ = true;
}

void Rigidbody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    settingsChanged_ = true;
}

void Rigidbody::SetMass(float mass) {
    // Written as a negation so that NaN is refused too.
    if (!(mass > 0)) {
        Log::Error("Rigidbody on \"" + Object().Name() + "\": mass must be above 0 (got " +
                   std::to_string(mass) + "); keeping " + std::to_string(mass_));
        return;
    }
    mass_ = mass;
    settingsChanged_ = true;
}

void Rigidbody::Awake() {
    // A template writes the mass directly; refuse a bad one as SetMass would.
    if (!(mass_ > 0)) {
        Log::Error("Rigidbody on \"" + Object().Name() + "\": mass must be above 0 (got " +
                   std::to_string(mass_) + "); using 1");
        mass_ = 1.0f;
    }
}

void Rigidbody::OnEnable() {
    // Without a PhysicsSystem nothing is registered; its constructor picks up bodies that already
    // exist.
    if (auto* physics = GetWorld().GetSystem<PhysicsSystem>()) {
        physics->Register(*this);
    }
}

void Rigidbody::OnDisable() {
    if (auto* physics = GetWorld().GetSystem<PhysicsSystem>()) {
        physics->Unregister(*this);
    }
}

}  // namespace engine
