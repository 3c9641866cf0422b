#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

// A named picture made of flat shapes in local units (y up, origin at the
// pivot). Round shapes are already turned into outlines and concave fills
// into triangles, so drawing one costs only the point transforms.
class VectorSprite {
public:
    enum class ShapeKind { Fill, Stroke };
    struct Shape {
        ShapeKind kind = ShapeKind::Fill;
        std::vector<Vec2> points;
        Color color;
        float width = 0.0f;                    // strokes
        bool closed = false;                   // strokes
        bool convex = true;                    // fills
        std::vector<std::uint16_t> triangles;  // concave fills
    };

    VectorSprite() = default;
    explicit VectorSprite(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    bool IsEmpty() const { return shapes_.empty(); }
    const std::vector<Shape>& Shapes() const { return shapes_; }

    // Adds a filled outline; concave outlines are triangulated here.
    void AddFill(std::vector<Vec2> points, Color color);
    void AddStroke(std::vector<Vec2> points, Color color, float width, bool closed);

    // The area the shapes cover (strokes included), in local units, y up:
    // x, y are the lower-left corner. Used to size the sprite.
    const Rect& Bounds() const { return bounds_; }
    Vec2 Size() const { return {bounds_.w, bounds_.h}; }
    // Drawn at another size, the outer `border` units on each side keep
    // their size and only the middle stretches (a block of any length keeps
    // its rounded corners). 0 stretches everything.
    // How much a stroke widens when the sprite is drawn at `size`: the
    // stretch itself, or 1 for a sliced sprite, whose borders keep their size.
    float StrokeScale(Vec2 size) const;
    float SliceBorder() const { return sliceBorder_; }
    void SetSliceBorder(float border) { sliceBorder_ = border; }
    // The point of the sprite's local space drawn at `point` when the sprite
    // is drawn at `size` instead of its own.
    Vec2 Resize(Vec2 point, Vec2 size) const;

private:
    void Grow(const std::vector<Vec2>& points, float margin);

    std::string name_;
    std::vector<Shape> shapes_;
    Rect bounds_;
    float sliceBorder_ = 0.0f;
};

}  // namespace engine
