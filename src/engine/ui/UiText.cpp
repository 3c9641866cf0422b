/*
 * Places a string in its rect and emits it as a single text command. Alignment picks an anchor
 * point in layout space, and the rect's transform then carries that point and the text's scale to
 * the canvas. Text that is empty, has no rect or lies wholly outside the clip adds no command.
 */
#include "engine/ui/UiText.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiText::Register(ComponentRegistry& registry) {
    registry.Register<UiText>("UiText")
        .Field("text", &UiText::text_)
        .Field("fontSize", &UiText::fontSize_)
        .Field("color", &UiText::color_)
        .Field("raycastTarget", &UiText::raycastTarget_)
        .Field("align", &UiText::align_)
        .Field("verticalAlign", &UiText::verticalAlign_)
        .Field("outlineWidth", &UiText::outlineWidth_)
        .Field("outlineColor", &UiText::outlineColor_)
        .Field("shadowOffset", &UiText::shadowOffset_)
        .Field("shadowColor", &UiText::shadowColor_);
}

Vec2 UiText::AnchorIn(const engine::Rect& r) const {
    // The anchor is the point the text is aligned to, not its corner: for x 100 and width 200 it
    // is 100, 200 or 300 for left, centre and right.
    float x = align_ == TextAlign::Left ? r.x : align_ == TextAlign::Center ? r.x + r.w * 0.5f : r.x + r.w;
    float y = verticalAlign_ == TextVerticalAlign::Top      ? r.y
              : verticalAlign_ == TextVerticalAlign::Middle ? r.y + r.h * 0.5f
                                                            : r.y + r.h;
    return {x, y};
}

void UiText::Collect(DrawList& list, const SpriteAtlas& /*atlas*/, const UiDrawState& state) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect || text_.empty())
        return;
    engine::Rect canvasRect = rect->CanvasRect();
    if (!Visible(canvasRect, state))
        return;
    Affine2 m = rect->LayoutToCanvas();
    TextShape shape{.utf8 = text_,
                    .size = fontSize_,
                    .color = color_,
                    .align = align_,
                    .verticalAlign = verticalAlign_,
                    .outlineWidth = outlineWidth_,
                    .outlineColor = outlineColor_,
                    .shadowOffset = shadowOffset_,
                    .shadowColor = shadowColor_};
    DrawCommand& command = list.Add(std::move(shape), state.layer, 0, DrawSpace::Screen);
    // The shape already holds the text's own colours, so white is passed here to leave just the
    // inherited tint and alpha; passing color_ would apply it twice.
    command.tint = DrawColor(Color::White(), state);
    command.transform.position = m.Apply(AnchorIn(rect->LayoutRect()));
    // The font size in the shape stays in layout units, so without this scale the text would keep
    // its size while its rect shrinks or grows.
    command.transform.scale = {m.a, m.d};
}

}  // namespace engine
