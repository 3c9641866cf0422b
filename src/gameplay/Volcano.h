#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/TemplateRef.h"
#include "engine/runtime/Vec2.h"
#include "gameplay/DirectionType.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

// Fires a bullet from its spawn point as soon as it is active and then every
// 5 seconds, for as long as the level lives. Bullets fly straight at
// `bulletSpeed` world units per second; walls and characters stop them.
class Volcano : public engine::Component {
public:
    static constexpr float FIRE_INTERVAL = 5.0f;

    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void SpawnBullet();

    engine::Vec2 Direction() const { return direction; }
    float LookAt() const { return lookAt; }
    engine::GameObject* SpawnPoint() const { return bulletSpawnPoint.Get(); }

private:
    void AimFromDirectionType();
    bool CanFire() const;

    engine::TemplateRef bullet;
    engine::Ref<engine::GameObject> bulletSpawnPoint;
    float bulletSpeed = 2.0f;
    DirectionType directionType = DirectionType::Left;
    engine::Vec2 direction{};
    float lookAt = 0.0f;
};
