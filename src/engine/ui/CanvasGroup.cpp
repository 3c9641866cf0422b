/*
 * Registers the group with its three fields, whose defaults leave the state inherited from above
 * unchanged.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/runtime/ComponentRegistry.h"

namespace engine {

void CanvasGroup::Register(ComponentRegistry& registry) {
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable_)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
}

}  // namespace engine
