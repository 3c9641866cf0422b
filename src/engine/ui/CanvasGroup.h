#pragma once

#include "engine/runtime/Component.h"

namespace engine {

class ComponentRegistry;

// Fades and locks a whole UI subtree: its alpha multiplies down the tree
// (with every group above it), `interactable` off makes every widget under
// it refuse presses, and `blocksRaycasts` off lets presses pass through
// its elements to whatever lies below.
class CanvasGroup : public Component {
public:
    static void Register(ComponentRegistry& registry);

    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha < 0.0f ? 0.0f : alpha > 1.0f ? 1.0f : alpha; }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

}  // namespace engine
