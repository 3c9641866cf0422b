/*
 * Stores the object and body of a leaving player-layer collider for other code to read.
 */
#include "gameplay/internal/BlackHole.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"
#include "gameplay/internal/LevelContract.h"

void BlackHole::Register(engine::ComponentRegistry& registry) {
    registry.Register<BlackHole>("BlackHole");
}

void BlackHole::OnTriggerExit(engine::Collider& other) {
    if (other.Layer() != engine::Layers::NameToLayer(LevelContract::LAYER_PLAYER)) {
        return;
    }
    // Both references are replaced together so that they describe the same character; the body may
    // be null.
    _player.Reset(&other.Object());
    _rg.Reset(other.AttachedRigidbody());
}
