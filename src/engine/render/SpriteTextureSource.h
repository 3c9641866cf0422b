#pragma once

#include <optional>

#include "engine/render/DrawCommand.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Affine2.h"

namespace engine {

class VectorSprite;

// Pictures of vector sprites already rasterised at the size they are drawn,
// so a sprite costs one textured quad instead of its shapes. The texture
// holds premultiplied colours.
class SpriteTextureSource {
public:
    struct Picture {
        TextureId texture = 0;
        Rect local;  // the part of the sprite's local space the texture covers (lower-left corner, y up)
        // Where the picture lies in the texture (a page shared with others).
        Vec2 uvMin{0.0f, 0.0f};
        Vec2 uvMax{1.0f, 1.0f};
    };

    virtual ~SpriteTextureSource() = default;

    // `sprite` drawn at `size` (zero: its own size) through `toPixels`;
    // nothing when its shapes must be drawn instead.
    virtual std::optional<Picture> Find(const VectorSprite& sprite, Vec2 size, const Affine2& toPixels) = 0;
};

}  // namespace engine
