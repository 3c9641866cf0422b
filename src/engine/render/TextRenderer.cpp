/*
 * Hands the object's styled text to the draw list unless empty.
 */
#include "engine/render/TextRenderer.h"

namespace engine {

void TextRenderer::Collect(DrawList& list, const SpriteAtlas& /*atlas*/) const {
    if (!style_.utf8.empty()) {
        AddPlaced(list, style_);
    }
}

}  // namespace engine
