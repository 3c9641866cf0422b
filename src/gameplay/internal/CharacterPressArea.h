#pragma once

#include "engine/runtime/Component.h"

// The whole drawn figure of a character, head to feet, as a place to press:
// a trigger on the "PlayerPress" layer, which touches nothing, so a press
// anywhere on the body starts the character's line while contacts with
// traps and the other character still go by the character's own collider.
// Sits on a child of the character and hands the pointer to it.
class CharacterPressArea : public engine::Component {
public:
    static constexpr const char* kLayer = "PlayerPress";

    void Awake() override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

private:
    engine::Component* Owner() const;
};
