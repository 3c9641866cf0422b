/*
 * A contact tagged as wood ends the rock's slide and reveals the marker object; other contacts are
 * ignored.
 */
#include "gameplay/RockMove.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "gameplay/internal/LevelContract.h"

void RockMove::Register(engine::ComponentRegistry& registry) {
    registry.Register<RockMove>("RockMove").Field("pointRock", &RockMove::pointRock);
}

void RockMove::Awake() {
    rb.Reset(Object().GetComponent<engine::Rigidbody>());
}

void RockMove::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag(LevelContract::TAG_WOOD)) {
        return;
    }
    if (engine::Rigidbody* body = rb.Get()) {
        // Both velocities are cleared before the body turns kinematic, so no leftover motion is
        // carried into that state. Body and marker are handled independently, and either may be
        // absent.
        body->SetVelocity({});
        body->SetAngularVelocity(0.0f);
        body->SetIsKinematic(true);
    }
    if (pointRock) {
        pointRock->SetActive(true);
    }
}
