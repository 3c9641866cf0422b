/*
 * Binds the keys that templates use to members of the sprite, line and text renderers, through
 * pointers to members. Each renderer goes through one helper, which registers the type and its
 * draw-order fields and hands back the builder, so the type's own fields are chained onto the same
 * table. The strings are the contract with templates: a member can be renamed freely, a key
 * cannot.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/runtime/ComponentRegistry.h"

namespace engine {
namespace {

// T must derive from Renderer, since the draw-order fields are that base's private members,
// reached through its own static function.
template <typename T>
FieldTableBuilder<T> RegisterRenderer(ComponentRegistry& registry, const char* name) {
    FieldTableBuilder<T> fields = registry.Register<T>(name);
    Renderer::AddSortingFields(fields);
    return fields;
}

}  // namespace

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.RegisterEnum<TextAlign>(
        "TextAlign", {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    registry.RegisterEnum<TextVerticalAlign>("TextVerticalAlign", {{"Top", TextVerticalAlign::Top},
                                                                   {"Middle", TextVerticalAlign::Middle},
                                                                   {"Bottom", TextVerticalAlign::Bottom}});

    RegisterRenderer<SpriteRenderer>(registry, "SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite_)
        .Field("color", &SpriteRenderer::color_)
        .Field("alpha", &SpriteRenderer::alpha_)
        .Field("flipX", &SpriteRenderer::flipX_)
        .Field("flipY", &SpriteRenderer::flipY_)
        .Field("size", &SpriteRenderer::size_);

    RegisterRenderer<LineRenderer>(registry, "LineRenderer")
        .Field("positions", &LineRenderer::positions_)
        .Field("width", &LineRenderer::width_)
        .Field("useWorldSpace", &LineRenderer::worldSpace_)
        .Field("loop", &LineRenderer::loop_)
        .Field("colors", &LineRenderer::gradientColors_)
        .Field("alphas", &LineRenderer::gradientAlphas_);

    // These fields take two steps, first to style_ and then to a member of TextShape, so a
    // template sees flat keys: "text" sets style_.utf8.
    RegisterRenderer<TextRenderer>(registry, "TextRenderer")
        .Field("text", &TextRenderer::style_, &TextShape::utf8)
        .Field("size", &TextRenderer::style_, &TextShape::size)
        .Field("color", &TextRenderer::style_, &TextShape::color)
        .Field("align", &TextRenderer::style_, &TextShape::align)
        .Field("verticalAlign", &TextRenderer::style_, &TextShape::verticalAlign)
        .Field("outlineWidth", &TextRenderer::style_, &TextShape::outlineWidth)
        .Field("outlineColor", &TextRenderer::style_, &TextShape::outlineColor);
}

}  // namespace engine
