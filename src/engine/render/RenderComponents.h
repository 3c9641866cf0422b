#pragma once

namespace engine {

class ComponentRegistry;

// Makes the renderers available to templates, each with sortingLayer and
// orderInLayer:
//   "SpriteRenderer": sprite (atlas name), color, alpha, flipX, flipY, size;
//   "LineRenderer": positions, width, useWorldSpace, loop, and the gradient as
//     colors (a list of colours) and alphas (a list of 0..1), keys spread evenly;
//   "TextRenderer": text, size, color, align (Left / Center / Right),
//     verticalAlign (Top / Middle / Bottom), outlineWidth, outlineColor.
// Sizes are the object's local units.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
