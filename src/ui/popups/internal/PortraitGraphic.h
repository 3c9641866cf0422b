#pragma once

#include "engine/anim/SkeletonPortrait.h"
#include "engine/ui/UiGraphic.h"

namespace engine {
class ComponentRegistry;
}

// Draws the SkeletonAnimation of its object inside its UI rectangle, feet on
// the bottom edge, so popups can show the player's characters. Fades with
// the canvas groups above it like any other graphic. Draws nothing until the
// skeleton is built.
class PortraitGraphic : public engine::UiGraphic {
public:
    PortraitGraphic() { raycastTarget_ = false; }

    static void Register(engine::ComponentRegistry& registry);

    void Collect(engine::DrawList& list, const engine::SpriteAtlas& atlas,
                 const engine::UiDrawState& state) const override;

private:
    mutable engine::SkeletonPortrait portrait_;  // keeps the fit between frames
};
