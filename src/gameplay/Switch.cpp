/*
 * A character's contact sets isOpen, and FixedUpdate then narrows the door a little on each
 * physics step. No method here resets the flag, so further contacts change nothing.
 */
#include "gameplay/Switch.h"

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "gameplay/internal/LevelContract.h"

void Switch::Register(engine::ComponentRegistry& registry) {
    registry.Register<Switch>("Switch")
        .Field("door", &Switch::door)
        .Field("spriteActive", &Switch::spriteActive)
        .Field("genderType", &Switch::genderType)
        .Field("isOpen", &Switch::isOpen);
}

void Switch::Awake() {
    spriteRenderer.Reset(Object().GetComponent<engine::SpriteRenderer>());
}

void Switch::OnTriggerEnter(engine::Collider& other) {
    if (!LevelContract::IsCharacterTag(other.Object().Tag())) {
        return;
    }
    isOpen = true;
    if (spriteRenderer) {
        spriteRenderer->SetSprite(spriteActive);
    }
}

void Switch::FixedUpdate() {
    if (!door) {
        return;
    }
    engine::Transform& doorTransform = door->GetTransform();
    engine::Vec2 scale = doorTransform.LocalScale();
    // The check comes before the shrinking, so the door goes off one step after its width runs
    // out: from 1.0 it is about 0.1 after six steps, -0.05 after seven, and switched off in the
    // eighth.
    if (scale.x <= 0.0f) {
        door->SetActive(false);
    }
    if (isOpen && scale.x > 0.0f) {
        _x = scale.x - DOOR_SHRINK_PER_STEP;
        doorTransform.SetLocalScale({_x, scale.y});
    }
}
