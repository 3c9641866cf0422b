#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// A thick polyline through its positions, coloured by a gradient along its
// length. Positions are world units, or the object's local units when
// `UseWorldSpace` is off (then the line moves, turns and scales with it).
class LineRenderer : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the origin or drops the last positions.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (reads give the origin).
    void SetPosition(int index, Vec2 position);
    Vec2 GetPosition(int index) const;
    const std::vector<Vec2>& Positions() const { return positions_; }
    void SetPositions(std::vector<Vec2> positions) { positions_ = std::move(positions); }

    float Width() const { return width_; }
    void SetWidth(float width) { width_ = width; }
    const Gradient& ColorGradient() const { return gradient_; }
    void SetColorGradient(Gradient gradient) { gradient_ = std::move(gradient); }
    // Every alpha key of the gradient takes `alpha`, in place: a line that
    // fades frame after frame copies nothing.
    void SetGradientAlpha(float alpha) { gradient_.SetAllAlpha(alpha); }
    bool UseWorldSpace() const { return worldSpace_; }
    void SetUseWorldSpace(bool world) { worldSpace_ = world; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Builds the gradient from the template's "colors" and "alphas" lists.
    void Awake() override;
    void Collect(DrawList& list, const SpriteAtlas& atlas) const override;

private:
    friend void RegisterRenderComponents(ComponentRegistry& registry);

    static std::uint64_t NewMeshKey();

    std::vector<Vec2> positions_;
    float width_ = 0.1f;
    Gradient gradient_ = Gradient::Solid(Color::White());
    bool worldSpace_ = true;
    bool loop_ = false;
    // Keeps this line's triangles from one frame to the next.
    std::uint64_t meshKey_ = NewMeshKey();
    // Template-only: keys spread evenly along the line, turned into the
    // gradient at Awake; empty lists keep the gradient as it is.
    std::vector<Color> gradientColors_;
    std::vector<float> gradientAlphas_;
};

}  // namespace engine
