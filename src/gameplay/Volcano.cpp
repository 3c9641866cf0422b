/*
 * Awake turns the direction type into a flight direction and a picture angle, then starts a
 * repeating timer. Each tick checks the references, copies the bullet template at the spawn point
 * and gives the copy its velocity and rotation.
 */
#include "gameplay/Volcano.h"

#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/Transform.h"

void Volcano::Register(engine::ComponentRegistry& registry) {
    registry.Register<Volcano>("Volcano")
        .Field("bullet", &Volcano::bullet)
        .Field("bulletSpawnPoint", &Volcano::bulletSpawnPoint)
        .Field("bulletSpeed", &Volcano::bulletSpeed)
        .Field("directionType", &Volcano::directionType);
}

void Volcano::Awake() {
    // Must come before the timer, whose first shot has no delay and already needs the aim.
    AimFromDirectionType();
    InvokeRepeating([this] { SpawnBullet(); }, 0.0f, FIRE_INTERVAL);
}

// The bullet art points down at rotation 0, so the angle turns it onto its course.
void Volcano::AimFromDirectionType() {
    struct Aim {
        engine::Vec2 direction;
        float lookAt;
    };
    // The enum value is the row index, so the rows must keep the order of DirectionType. In the
    // first row, -90 degrees turns the downward art to the left, matching (-1, 0).
    static constexpr Aim kAims[] = {{{-1, 0}, -90}, {{1, 0}, 90}, {{0, 1}, 180}, {{0, -1}, 0}};
    const Aim& aim = kAims[static_cast<int>(directionType)];
    direction = aim.direction;
    lookAt = aim.lookAt;
}

void Volcano::SpawnBullet() {
    if (!CanFire()) {
        return;
    }
    engine::Transform& from = bulletSpawnPoint->GetTransform();
    engine::GameObject& shot = engine::Instantiate(GetWorld(), *bullet.Get(), from.Position());
    shot.GetTransform().SetRotation(from.Rotation());
    if (auto* body = shot.GetComponent<engine::Rigidbody>()) {
        // The directions have length 1, so bulletSpeed is the real speed: 2 to the right gives (2,
        // 0).
        body->SetVelocity(direction * bulletSpeed);
    } else {
        engine::Log::Warning("Volcano " + Object().Name() + ": bullet template \"" + bullet.Key() +
                             "\" has no Rigidbody, the bullet stays where it spawned");
    }
    // This last rotation wins: the bullet's angle comes from the aim, not from the spawn point.
    shot.GetTransform().SetRotation(lookAt);
}

// Runs before every shot, so a missing reference is logged on each tick and the timer keeps going.
bool Volcano::CanFire() const {
    if (!bulletSpawnPoint) {
        engine::Log::Error("Volcano " + Object().Name() + ": bulletSpawnPoint is not set, nothing fired");
        return false;
    }
    if (!bullet.Get()) {
        engine::Log::Error("Volcano " + Object().Name() + ": bullet template \"" + bullet.Key() +
                           "\" cannot be loaded, nothing fired");
        return false;
    }
    return true;
}
