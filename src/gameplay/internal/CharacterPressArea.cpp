/*
 * Takes pointer events on a child object and hands them to the Character on its parent, while
 * keeping its layer out of physics contacts.
 */
#include "gameplay/internal/CharacterPressArea.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Layers.h"
#include "engine/runtime/World.h"
#include "gameplay/Character.h"

void CharacterPressArea::Awake() {
    auto* physics = GetWorld().GetSystem<engine::PhysicsSystem>();
    const int layer = engine::Layers::NameToLayer(kLayer);
    // A negative index means the layer name is not defined, so there is nothing to switch off.
    if (!physics || layer < 0) {
        return;
    }
    for (int other = 0; other < engine::Layers::kMaxLayers; ++other) {
        // This changes the world's shared matrix, so it affects every object on that layer,
        // including pairs within it.
        physics->Matrix().SetInteracts(layer, other, false);
    }
}

// Looked up for each event, and null without a parent or a Character on it.
engine::Component* CharacterPressArea::Owner() const {
    engine::GameObject* parent = Object().Parent();
    return parent ? parent->GetComponent<Character>() : nullptr;
}

void CharacterPressArea::OnPointerDown(const engine::PointerEvent& event) {
    // A disabled or inactive character receives no presses.
    if (engine::Component* owner = Owner(); owner && owner->IsActiveAndEnabled())
        owner->OnPointerDown(event);
}

void CharacterPressArea::OnPointerDrag(const engine::PointerEvent& event) {
    if (engine::Component* owner = Owner(); owner && owner->IsActiveAndEnabled())
        owner->OnPointerDrag(event);
}

void CharacterPressArea::OnPointerUp(const engine::PointerEvent& event) {
    if (engine::Component* owner = Owner(); owner && owner->IsActiveAndEnabled())
        owner->OnPointerUp(event);
}
