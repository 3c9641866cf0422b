#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the SkeletonAnimation of its object in world space at the object's
// transform; a negative scale x mirrors the character (its facing). Draws
// nothing while the skeleton is missing or the component is inactive. As a
// Renderer it is drawn by the RenderSystem, sorted with everything else.
class SkeletonRenderer : public Renderer {
public:
    // Adds this frame's commands, back to front, all at the same layer and order.
    void Draw(DrawList& list) const;
    void Collect(DrawList& list, const SpriteAtlas& /*atlas*/) const override { Draw(list); }
};

}  // namespace engine
