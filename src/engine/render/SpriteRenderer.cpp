#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteAtlas.h"

namespace engine {

void SpriteRenderer::Collect(DrawList& list, const SpriteAtlas& atlas) const {
    // No name is no sprite, not a missing one: nothing to draw or report.
    if (sprite_.empty()) {
        return;
    }
    const VectorSprite& sprite = atlas.Find(sprite_);
    if (sprite.IsEmpty()) {
        return;
    }
    DrawCommand& command = AddPlaced(list, SpriteShape{&sprite, size_});
    command.tint = color_.WithAlpha(color_.a * alpha_);
    command.transform.flipX = flipX_;
    command.transform.flipY = flipY_;
}

}  // namespace engine
