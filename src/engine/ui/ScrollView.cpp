/*
 * Scrolls by moving the content's anchored position, which is itself the record of the current
 * offset. Dragging and ScrollTo both go through SetOffset, where the clamp is applied. Without
 * content the offset reads as 0 and scrolling does nothing.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollView::Register(ComponentRegistry& registry) {
    registry.Register<ScrollView>("ScrollView").Field("content", &ScrollView::content_);
}

float ScrollView::Offset() const {
    const RectTransform* content = content_.Get();
    return content ? -content->AnchoredPosition().y : 0.0f;
}

float ScrollView::MaxOffset() const {
    const RectTransform* content = content_.Get();
    const auto* viewport = Object().GetComponent<RectTransform>();
    if (!content || !viewport)
        return 0.0f;
    // Content 1500 high in a viewport of 1000 can move by 500; content shorter than the viewport
    // cannot move.
    return std::max(0.0f, content->LayoutRect().h - viewport->LayoutRect().h);
}

void ScrollView::SetOffset(float offset) {
    RectTransform* content = content_.Get();
    if (!content)
        return;
    Vec2 at = content->AnchoredPosition();
    // The y axis points down, so a positive offset moves the content to a negative y.
    content->SetAnchoredPosition({at.x, -std::clamp(offset, 0.0f, MaxOffset())});
}

void ScrollView::ScrollTo(const RectTransform& item) {
    const RectTransform* content = content_.Get();
    const auto* viewport = Object().GetComponent<RectTransform>();
    if (!content || !viewport)
        return;
    // Layout space moves with the offset, so measure from the content's top.
    const Rect inner = item.LayoutRect();
    const float top = inner.y - content->LayoutRect().y;
    // Lines up the two centres: an item at 900 with height 100 in a viewport of 600 asks for 900 +
    // 50 - 300 = 650.
    SetOffset(top + inner.h * 0.5f - viewport->LayoutRect().h * 0.5f);
}

Rect ScrollView::ViewportRect() const {
    const auto* viewport = Object().GetComponent<RectTransform>();
    return viewport ? viewport->CanvasRect() : Rect{};
}

Rect ScrollView::ContentRect() const {
    const RectTransform* content = content_.Get();
    return content ? content->CanvasRect() : Rect{};
}

void ScrollView::OnUiPress(const UiPointerEvent& /*event*/) {
    offsetAtPress_ = Offset();
}

void ScrollView::OnUiDrag(const UiPointerEvent& event) {
    // Measured from the press, not from the last event, so steps do not add up errors: pressed at
    // offset 100, a move from y 500 to 470 gives 130.
    SetOffset(offsetAtPress_ - (event.position.y - event.pressPosition.y));
}

}  // namespace engine
