#pragma once

#include <string>

#include "engine/runtime/Vec2.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class ComponentRegistry;

// A picture filling its rectangle: an atlas sprite stretched to the rect
// (its slice border keeps rounded corners), or, without a sprite, a
// rounded rectangle of `color` with an optional border, drop shadow and
// gloss band — the panels and buttons of the game.
// Filled images show `fillAmount` (0..1) of themselves: horizontal fills
// grow from the left, vertical from the bottom, radial clockwise from the
// top (a colour pie in the ellipse of the rect; a sprite is not cut).
// An unknown sprite draws nothing and logs one error naming the element.
class UiImage : public UiGraphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    static void Register(ComponentRegistry& registry);

    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string name) {
        sprite_ = std::move(name);
        reportedMissingSprite_ = false;
    }
    Type ImageType() const { return type_; }
    void SetImageType(Type type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount) { fillAmount_ = amount < 0.0f ? 0.0f : amount > 1.0f ? 1.0f : amount; }
    float CornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }
    void SetBorder(float width, Color color) {
        borderWidth_ = width;
        borderColor_ = color;
    }
    void SetShadow(Vec2 offset, Color color) {
        shadowOffset_ = offset;
        shadowColor_ = color;
    }
    void SetGloss(float gloss) { gloss_ = gloss; }

    // The part of `rect` a horizontal or vertical fill shows.
    engine::Rect FilledRect(const engine::Rect& rect) const;

    void Collect(DrawList& list, const SpriteAtlas& atlas, const UiDrawState& state) const override;

private:
    void CollectSprite(DrawList& list, const SpriteAtlas& atlas, const engine::Rect& rect, Color color,
                       int layer) const;
    void CollectPanel(DrawList& list, const engine::Rect& rect, float scale, const UiDrawState& state) const;
    void CollectPie(DrawList& list, const engine::Rect& rect, Color color, int layer) const;

    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
    float cornerRadius_ = 0.0f;
    float borderWidth_ = 0.0f;
    Color borderColor_ = Color::Black();
    Vec2 shadowOffset_{};
    Color shadowColor_ = Color::Black().WithAlpha(0.0f);
    float gloss_ = 0.0f;  // alpha of a white band over the upper part
    mutable bool reportedMissingSprite_ = false;
};

}  // namespace engine
