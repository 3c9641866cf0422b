#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// Draws an atlas sprite by name at its object. An unknown name draws nothing
// (the atlas warns once).
class SpriteRenderer : public Renderer {
public:
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Multiplies the colour's own alpha (fades).
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = alpha; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    // Local units; zero draws the sprite at its own size.
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    void Collect(DrawList& list, const SpriteAtlas& atlas) const override;

private:
    friend void RegisterRenderComponents(ComponentRegistry& registry);

    std::string sprite_;
    Color color_ = Color::White();
    float alpha_ = 1.0f;
    bool flipX_ = false;
    bool flipY_ = false;
    Vec2 size_{};
};

}  // namespace engine
