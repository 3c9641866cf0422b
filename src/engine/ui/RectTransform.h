#pragma once

#include "engine/render/Rect.h"
#include "engine/runtime/Affine2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class ComponentRegistry;
class GameObject;

// The rectangle of a UI element, laid out in its parent's rectangle.
// Units are canvas reference pixels, origin top-left, y down; anchors and
// the pivot are fractions of a rectangle, (0, 0) top-left, (1, 1)
// bottom-right.
//   The anchors mark a region of the parent: equal anchors pin a point,
//   different ones stretch with the parent. The element is that region
//   grown by `sizeDelta`, moved by `anchoredPosition` (from the anchors'
//   pivot-weighted point to the element's pivot).
//   The object's local scale scales the element and its children around
//   the pivot (button press, popup scale-in); rotation is not used.
// The parent rectangle is the parent object's RectTransform, or the whole
// canvas for a child of the Canvas object or of no UI element.
class RectTransform : public Component {
public:
    static void Register(ComponentRegistry& registry);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const { return anchoredPosition_; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 anchor) { anchorMin_ = anchor; }
    void SetAnchorMax(Vec2 anchor) { anchorMax_ = anchor; }
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    void SetPivot(Vec2 pivot) { pivot_ = pivot; }
    void SetAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
    void SetSizeDelta(Vec2 size) { sizeDelta_ = size; }
    // Stretches over the whole parent.
    void Stretch();

    // The element in layout space: canvas pixels before any scale.
    Rect LayoutRect() const;
    // Layout space to canvas pixels, through the scales of this element
    // and every element above it.
    Affine2 LayoutToCanvas() const;
    // Where the element is drawn and hit, in canvas pixels.
    Rect CanvasRect() const;
    bool Contains(Vec2 canvasPoint) const { return CanvasRect().Contains(canvasPoint); }

    // The layout rectangle children of `object` are placed in.
    static Rect LayoutRectOf(const GameObject* object);
    static Affine2 LayoutToCanvasOf(const GameObject* object);

private:
    Vec2 PivotPoint() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
