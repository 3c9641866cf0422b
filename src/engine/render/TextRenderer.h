#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// Text in the world at its object (line height in world units).
class TextRenderer : public Renderer {
public:
    const std::string& Text() const { return style_.utf8; }
    void SetText(std::string utf8) { style_.utf8 = std::move(utf8); }
    // Size, colour, alignment, outline and shadow; the text itself is Text().
    TextShape& Style() { return style_; }
    const TextShape& Style() const { return style_; }

    void Collect(DrawList& list, const SpriteAtlas& atlas) const override;

private:
    friend void RegisterRenderComponents(ComponentRegistry& registry);

    TextShape style_{
        .utf8 = "", .size = 0.5f, .align = TextAlign::Center, .verticalAlign = TextVerticalAlign::Middle};
};

}  // namespace engine
