#pragma once

#include "engine/render/Rect.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

class ComponentRegistry;
class RectTransform;

// A vertical list the player drags: the object's own rectangle is the
// viewport, `content` (a child laid out from the viewport's top) moves.
// The scroll offset is how far the content has moved up, clamped to
// 0..(content height − viewport height), so neither end can be dragged
// past. Elements outside the viewport are neither drawn nor hit; one
// crossing its edge is cut at the edge (and hit only inside it).
class ScrollView : public UiPointerHandler {
public:
    static void Register(ComponentRegistry& registry);

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_.Reset(content); }

    float Offset() const;
    float MaxOffset() const;
    // Clamped to 0..MaxOffset().
    void SetOffset(float offset);
    // Scrolls so that `item`, an element inside the content, sits in the
    // middle of the viewport, or as near as the ends allow. Lay the content
    // out first (LayoutGroup::Arrange) when it has just changed.
    void ScrollTo(const RectTransform& item);
    // Canvas pixels.
    Rect ViewportRect() const;
    Rect ContentRect() const;

    void OnUiPress(const UiPointerEvent& event) override;
    void OnUiDrag(const UiPointerEvent& event) override;

private:
    Ref<RectTransform> content_;
    float offsetAtPress_ = 0.0f;
};

}  // namespace engine
