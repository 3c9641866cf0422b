#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Rect.h"
#include "engine/render/Transform2D.h"
#include "engine/runtime/Affine2.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class VectorSprite;

// World commands go through the camera (units, y up); Screen commands are in
// reference pixels of a 1080 × 1920 canvas (y down) scaled to the viewport.
enum class DrawSpace { World, Screen };
enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// 0 is "no texture"; other ids come from RenderBackend::CreateTexture.
using TextureId = std::uint32_t;

// The shapes a command can carry, in local units of the command's transform.
// Filled polygons may be concave; points go round the outline in either order.
struct PolygonShape {
    std::vector<Vec2> points;
    Color color = Color::White();

    bool operator==(const PolygonShape&) const = default;
};
struct EllipseShape {
    Vec2 center{};
    Vec2 radii{0.5f, 0.5f};
    Color color = Color::White();

    bool operator==(const EllipseShape&) const = default;
};
struct RoundedRectShape {
    Vec2 center{};
    Vec2 size{1.0f, 1.0f};
    float radius = 0.0f;
    Color color = Color::White();

    bool operator==(const RoundedRectShape&) const = default;
};
// A thick line with round joins and caps; the gradient is sampled along its length.
struct PolylineShape {
    std::vector<Vec2> points;
    float width = 0.1f;
    Gradient gradient = Gradient::Solid(Color::White());
    bool closed = false;
    // Non-zero for a line drawn again in later frames: its triangles are kept
    // under this key from frame to frame, and only what changed is redone.
    std::uint64_t meshKey = 0;

    bool operator==(const PolylineShape&) const = default;
};
// Multi-line UTF-8 text anchored at the transform's position. `size` is the
// line height in local units.
struct TextShape {
    std::string utf8;
    float size = 1.0f;
    Color color = Color::White();
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
    float outlineWidth = 0.0f;  // in local units; 0 = none
    Color outlineColor = Color::Black();
    Vec2 shadowOffset{};  // in local units; zero = none
    Color shadowColor = Color::Black().WithAlpha(0.5f);

    bool operator==(const TextShape&) const = default;
};
struct TexturedQuadShape {
    TextureId texture = 0;
    Vec2 center{};
    Vec2 size{1.0f, 1.0f};
    Vec2 uvMin{0.0f, 0.0f};
    Vec2 uvMax{1.0f, 1.0f};
    Color color = Color::White();

    bool operator==(const TexturedQuadShape&) const = default;
};
// A sprite of the atlas; the atlas must outlive the frame it is drawn in.
// A zero `size` draws the sprite at its own size. `placement` puts it in the
// command's local space: a bone of a skeleton may shear what it carries,
// which the command's own transform cannot.
struct SpriteShape {
    const VectorSprite* sprite = nullptr;
    Vec2 size{};
    Affine2 placement{};

    bool operator==(const SpriteShape&) const = default;
};

using DrawShape = std::variant<PolygonShape, EllipseShape, RoundedRectShape, PolylineShape, TextShape,
                               TexturedQuadShape, SpriteShape>;

// One thing to draw this frame. Lists sort by (layer, order), keeping the
// submission order among equals; `tint` multiplies every colour of the shape.
struct DrawCommand {
    DrawShape shape;
    int layer = 0;
    int order = 0;
    DrawSpace space = DrawSpace::World;
    Color tint = Color::White();
    Transform2D transform;
    // Screen space only: nothing is drawn outside `clip` (canvas pixels),
    // as a scrolling list cuts the elements crossing its edge.
    bool clipped = false;
    Rect clip;

    bool operator==(const DrawCommand&) const = default;
};

}  // namespace engine
