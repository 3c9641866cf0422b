/*
 * Sets the object's local scale to 1 by 1 in Awake, replacing any earlier value.
 */
#include "gameplay/internal/CoinSpawn.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Transform.h"

void CoinSpawn::Register(engine::ComponentRegistry& registry) {
    registry.Register<CoinSpawn>("CoinSpawn");
}

void CoinSpawn::Awake() {
    GetTransform().SetLocalScale({1.0f, 1.0f});
}
