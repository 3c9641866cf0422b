/*
 * Turns an image element into draw commands for its canvas. Collect works out the canvas rect and
 * the inherited colour, leaves early when nothing would show, and then takes one of three paths: a
 * pie for a partial radial fill, a stretched atlas sprite when one is named, or a rounded panel
 * otherwise. Horizontal and vertical fills shrink the rect before the sprite or panel is built, so
 * those paths know nothing about filling.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Segments in a full circle; a partial pie takes its share, so a fill of 0.25 uses 12.
constexpr int kPieSegments = 48;

RoundedRectShape Panel(const Rect& r, float radius, Color color) {
    // Half the shorter side is the largest radius whose corners still fit: a 100 by 40 rect caps
    // it at 20.
    float fit = std::min(r.w, r.h) * 0.5f;
    return {
        .center = r.Center(), .size = {r.w, r.h}, .radius = std::clamp(radius, 0.0f, fit), .color = color};
}

Rect Inset(const Rect& r, float by) {
    // Sizes stop at zero, so an inset wider than the rect gives an empty rect and not a negative
    // one.
    return {r.x + by, r.y + by, std::max(0.0f, r.w - 2 * by), std::max(0.0f, r.h - 2 * by)};
}

}  // namespace

void UiImage::Register(ComponentRegistry& registry) {
    registry.Register<UiImage>("UiImage")
        .Field("sprite", &UiImage::sprite_)
        .Field("color", &UiImage::color_)
        .Field("raycastTarget", &UiImage::raycastTarget_)
        .Field("type", &UiImage::type_)
        .Field("fillMethod", &UiImage::fillMethod_)
        .Field("fillAmount", &UiImage::fillAmount_)
        .Field("cornerRadius", &UiImage::cornerRadius_)
        .Field("borderWidth", &UiImage::borderWidth_)
        .Field("borderColor", &UiImage::borderColor_)
        .Field("shadowOffset", &UiImage::shadowOffset_)
        .Field("shadowColor", &UiImage::shadowColor_)
        .Field("gloss", &UiImage::gloss_);
}

engine::Rect UiImage::FilledRect(const engine::Rect& rect) const {
    if (type_ != Type::Filled)
        return rect;
    // Clamped again although SetFillAmount does so, because the registered field points straight
    // at fillAmount_ and bypasses the setter.
    float f = std::clamp(fillAmount_, 0.0f, 1.0f);
    if (fillMethod_ == FillMethod::Horizontal)
        return {rect.x, rect.y, rect.w * f, rect.h};
    // With y pointing down, growing from the bottom means moving the top edge: height 100 at 0.25
    // starts 75 lower and is 25 high.
    if (fillMethod_ == FillMethod::Vertical)
        return {rect.x, rect.y + rect.h * (1 - f), rect.w, rect.h * f};
    return rect;
}

void UiImage::Collect(DrawList& list, const SpriteAtlas& atlas, const UiDrawState& state) const {
    const RectTransform* rectTransform = GetRectTransform();
    if (!rectTransform)
        return;
    engine::Rect rect = rectTransform->CanvasRect();
    Color color = DrawColor(color_, state);
    if (!Visible(rect, state) || (type_ == Type::Filled && fillAmount_ <= 0.0f))
        return;
    bool radial = type_ == Type::Filled && fillMethod_ == FillMethod::Radial360;
    // A full radial fill needs no cutting, so it falls through and is drawn as an ordinary sprite
    // or panel.
    if (radial && fillAmount_ < 1.0f) {
        CollectPie(list, rect, color, state.layer);
    } else if (!sprite_.empty()) {
        CollectSprite(list, atlas, FilledRect(rect), color, state.layer);
    } else {
        // Radius, border and shadow offset are given in layout units. This ratio brings them to
        // canvas size, so a 200 wide layout shown 188 wide scales them by 0.94; a zero layout
        // width falls back to 1 to avoid the division.
        float scale = rectTransform->LayoutRect().w > 0 ? rect.w / rectTransform->LayoutRect().w : 1.0f;
        CollectPanel(list, FilledRect(rect), scale, state);
    }
}

// Sprites are drawn y up about their pivot; the rect is y down: flip, and
// put the middle of the resized bounds on the middle of the rect.
void UiImage::CollectSprite(DrawList& list, const SpriteAtlas& atlas, const engine::Rect& rect, Color color,
                            int layer) const {
    if (!atlas.Contains(sprite_)) {
        // Collect can run again and again, so the flag keeps one bad name from logging each time;
        // SetSprite clears it for the next name.
        if (!reportedMissingSprite_) {
            reportedMissingSprite_ = true;
            Log::Error("UiImage on '" + PathOf(Object()) + "': no sprite named '" + sprite_ +
                       "' in the atlas");
        }
        return;
    }
    const VectorSprite& sprite = atlas.Find(sprite_);
    const engine::Rect& b = sprite.Bounds();
    // The bounds are divisors below, so empty ones must leave here.
    if (b.w <= 0.0f || b.h <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f)
        return;
    // Centre of the stretched bounds, measured from the pivot. Bounds from -50 with width 100 in a
    // 200 wide rect give -100 + 100 = 0, a centred pivot; bounds starting at 0 give 100, so the
    // pivot is placed 100 left of the rect's middle. The y offset is added instead, since the
    // sprite is flipped.
    Vec2 middle{b.x * rect.w / b.w + rect.w * 0.5f, b.y * rect.h / b.h + rect.h * 0.5f};
    DrawCommand& command = list.Add(SpriteShape{&sprite, {rect.w, rect.h}}, layer, 0, DrawSpace::Screen);
    command.tint = color;
    command.transform.position = {rect.Center().x - middle.x, rect.Center().y + middle.y};
    command.transform.flipY = true;
}

void UiImage::CollectPanel(DrawList& list, const engine::Rect& rect, float scale,
                           const UiDrawState& state) const {
    float radius = cornerRadius_ * scale;
    // Shadow, border, body and gloss are added from back to front on one layer, so their order
    // here decides what covers what.
    if (shadowColor_.a > 0.0f) {
        engine::Rect shadow{rect.x + shadowOffset_.x * scale, rect.y + shadowOffset_.y * scale, rect.w,
                            rect.h};
        list.Add(Panel(shadow, radius, DrawColor(shadowColor_, state)), state.layer, 0, DrawSpace::Screen);
    }
    engine::Rect body = rect;
    if (borderWidth_ > 0.0f) {
        list.Add(Panel(rect, radius, DrawColor(borderColor_, state)), state.layer, 0, DrawSpace::Screen);
        body = Inset(rect, borderWidth_ * scale);
        // Reducing the radius by the border width keeps the ring equally thick round the corners:
        // radius 20 with border 4 leaves 16.
        radius = std::max(0.0f, radius - borderWidth_ * scale);
    }
    list.Add(Panel(body, radius, DrawColor(color_, state)), state.layer, 0, DrawSpace::Screen);
    if (gloss_ > 0.0f) {
        // For a 200 by 100 body the margin is 8, leaving 184 by 84, and the band then keeps the
        // top 42 percent, about 35 high.
        engine::Rect band = Inset(body, std::min(body.w, body.h) * 0.08f);
        band.h *= 0.42f;
        list.Add(Panel(band, radius * 0.8f, DrawColor(Color::White().WithAlpha(gloss_), state)), state.layer,
                 0, DrawSpace::Screen);
    }
}

void UiImage::CollectPie(DrawList& list, const engine::Rect& rect, Color color, int layer) const {
    Vec2 c = rect.Center();
    // At least two steps, so that even a tiny fill has the centre and three rim points.
    int steps = std::max(2, static_cast<int>(std::ceil(kPieSegments * fillAmount_)));
    PolygonShape pie{.points = {c}, .color = Color::White()};
    for (int k = 0; k <= steps; ++k) {
        float angle =
            -1.5707963f + 6.2831853f * fillAmount_ * static_cast<float>(k) / static_cast<float>(steps);
        pie.points.push_back({c.x + std::cos(angle) * rect.w * 0.5f, c.y + std::sin(angle) * rect.h * 0.5f});
    }
    list.Add(std::move(pie), layer, 0, DrawSpace::Screen).tint = color;
}

}  // namespace engine
