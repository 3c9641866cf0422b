/*
 * Destroys its own object on touching a character or wood.
 */
#include "gameplay/internal/Bullet.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "gameplay/internal/LevelContract.h"

void Bullet::Register(engine::ComponentRegistry& registry) {
    registry.Register<Bullet>("Bullet");
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
    const engine::GameObject& hit = other.Object();
    // Other contacts, such as another bullet's trigger, are passed through unless they carry one
    // of these tags.
    if (LevelContract::IsCharacterTag(hit.Tag()) || hit.CompareTag(LevelContract::TAG_WOOD)) {
        GetWorld().Destroy(Object());
    }
}
