#pragma once

#include <string>

#include "engine/render/DrawCommand.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class ComponentRegistry;

// UTF-8 text placed in its rectangle by `align` (left edge, middle, right
// edge) and `verticalAlign`; `fontSize` is the line height in canvas
// pixels, lines split at '\n'. Outline and shadow widths are canvas pixels.
// Every character shown must be registered with the Font before it is
// built (Font::AddText); others draw as missing glyphs. Not a raycast
// target unless asked, so labels never steal presses from their buttons.
class UiText : public UiGraphic {
public:
    UiText() { raycastTarget_ = false; }

    static void Register(ComponentRegistry& registry);

    const std::string& Text() const { return text_; }
    void SetText(std::string utf8) { text_ = std::move(utf8); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlign Align() const { return align_; }
    void SetAlign(TextAlign align) { align_ = align; }
    TextVerticalAlign VerticalAlign() const { return verticalAlign_; }
    void SetVerticalAlign(TextVerticalAlign align) { verticalAlign_ = align; }
    void SetOutline(float width, Color color) {
        outlineWidth_ = width;
        outlineColor_ = color;
    }
    void SetShadow(Vec2 offset, Color color) {
        shadowOffset_ = offset;
        shadowColor_ = color;
    }

    void Collect(DrawList& list, const SpriteAtlas& atlas, const UiDrawState& state) const override;

private:
    Vec2 AnchorIn(const engine::Rect& rect) const;

    std::string text_;
    float fontSize_ = 48.0f;
    TextAlign align_ = TextAlign::Center;
    TextVerticalAlign verticalAlign_ = TextVerticalAlign::Middle;
    float outlineWidth_ = 0.0f;
    Color outlineColor_ = Color::Black();
    Vec2 shadowOffset_{};
    Color shadowColor_ = Color::Black().WithAlpha(0.5f);
};

}  // namespace engine
