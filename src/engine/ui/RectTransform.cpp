/*
 * Resolves an element's rectangle on request by recursing up the parent chain; no result is
 * cached, so a changed ancestor shows in the next call. LayoutRect applies anchors and sizes
 * without scale, LayoutToCanvas gathers the local scales, and CanvasRect combines the two. The
 * climb ends at the nearest Canvas, whose rectangle is the reference canvas.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Register(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("anchoredPosition", &RectTransform::anchoredPosition_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    sizeDelta_ = {};
    anchoredPosition_ = {};
}

// Passes over ancestors without a RectTransform, so plain grouping objects do not affect the
// layout of what they hold.
Rect RectTransform::LayoutRectOf(const GameObject* object) {
    for (; object; object = object->Parent()) {
        if (object->GetComponent<Canvas>())
            break;
        if (const auto* rect = object->GetComponent<RectTransform>())
            return rect->LayoutRect();
    }
    return Canvas::ReferenceRect();
}

Affine2 RectTransform::LayoutToCanvasOf(const GameObject* object) {
    for (; object; object = object->Parent()) {
        if (object->GetComponent<Canvas>())
            break;
        if (const auto* rect = object->GetComponent<RectTransform>())
            return rect->LayoutToCanvas();
    }
    return {};
}

Rect RectTransform::LayoutRect() const {
    if (Object().GetComponent<Canvas>())
        return Canvas::ReferenceRect();
    Rect parent = LayoutRectOf(Object().Parent());
    Vec2 min{parent.x + anchorMin_.x * parent.w, parent.y + anchorMin_.y * parent.h};
    Vec2 max{parent.x + anchorMax_.x * parent.w, parent.y + anchorMax_.y * parent.h};
    Vec2 size = max - min + sizeDelta_;
    // With a parent 1000 wide at x 0, anchors and pivot at 0.5, position 20 and size 100, the
    // pivot lands at 520 and the left edge at 470.
    Vec2 pivotAt = min + Vec2{(max.x - min.x) * pivot_.x, (max.y - min.y) * pivot_.y} + anchoredPosition_;
    return {pivotAt.x - size.x * pivot_.x, pivotAt.y - size.y * pivot_.y, size.x, size.y};
}

Vec2 RectTransform::PivotPoint() const {
    Rect r = LayoutRect();
    return {r.x + r.w * pivot_.x, r.y + r.h * pivot_.y};
}

Affine2 RectTransform::LayoutToCanvas() const {
    Affine2 parent = LayoutToCanvasOf(Object().Parent());
    if (Object().GetComponent<Canvas>())
        return {};
    Vec2 p = PivotPoint();
    Vec2 s = Object().GetTransform().LocalScale();
    // Moves the pivot to the origin, scales, moves it back, then applies the ancestors: with the
    // pivot at 200 and scale 0.5, x = 300 becomes 250.
    return parent.Then(Affine2::Translation(p)).Then(Affine2::Scale(s)).Then(Affine2::Translation(-p));
}

Rect RectTransform::CanvasRect() const {
    Rect r = LayoutRect();
    Affine2 m = LayoutToCanvas();
    Vec2 a = m.Apply({r.x, r.y});
    Vec2 b = m.Apply({r.x + r.w, r.y + r.h});
    // A negative scale swaps the corners, so the minimum and absolute difference keep the size
    // positive. Two corners are enough without rotation.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace engine
