/*
 * Maps points between the window and the reference canvas, and walks a canvas's object tree to
 * turn its graphics into draw commands. Collect drives Walk, which recurses through WalkObject and
 * hands each visited object the alpha, tint, clip and input flags it inherits. That state is
 * passed by value, so a change made for one object reaches its descendants but not its siblings.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiInteractable.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w);
    float y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void Canvas::Register(ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder_);
}

Rect Canvas::Viewport(float windowWidth, float windowHeight) {
    return Rect::Letterbox(windowWidth, windowHeight, kReferenceSize.x / kReferenceSize.y);
}

float Canvas::ScaleFactor(const Rect& viewport) {
    return viewport.w / kReferenceSize.x;
}

Vec2 Canvas::WindowToCanvas(Vec2 windowPoint, const Rect& viewport) {
    float scale = ScaleFactor(viewport);
    // An empty viewport has a scale of 0, which the division below could not use.
    if (scale <= 0.0f)
        return {};
    return {(windowPoint.x - viewport.x) / scale, (windowPoint.y - viewport.y) / scale};
}

Vec2 Canvas::CanvasToWindow(Vec2 canvasPoint, const Rect& viewport) {
    float scale = ScaleFactor(viewport);
    return {viewport.x + canvasPoint.x * scale, viewport.y + canvasPoint.y * scale};
}

// Awake runs this too, so that the order held in the field reaches the renderer's sorting layer.
void Canvas::SetSortingOrder(int order) {
    sortingOrder_ = order;
    SetSortingLayer(kUiSortingLayer + order);
}

void Canvas::Collect(DrawList& list, const SpriteAtlas& atlas) const {
    Walk([&](GameObject& object, const UiDrawState& state) {
        for (const UiGraphic* graphic : object.GetComponents<UiGraphic>()) {
            if (!graphic->Enabled())
                continue;
            // Remembers where this graphic's commands begin, so the clip below leaves earlier ones
            // alone.
            const size_t first = list.Size();
            graphic->Collect(list, atlas, state);
            if (state.clipped)
                list.ClipFrom(first, state.clip);
        }
    });
}

void Canvas::Walk(const Visitor& visit) const {
    UiDrawState root;
    root.layer = SortingLayer();
    WalkObject(Object(), root, visit, true);
}

void Canvas::WalkObject(GameObject& object, UiDrawState state, const Visitor& visit, bool isRoot) const {
    if (!object.ActiveSelf() || object.IsDestroyRequested())
        return;
    // A nested canvas draws its own subtree. The starting object carries a Canvas as well, hence
    // the isRoot exemption.
    if (!isRoot && object.GetComponent<Canvas>())
        return;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        state.alpha *= group->Alpha();
        state.interactable = state.interactable && group->Interactable();
        state.blocksRaycasts = state.blocksRaycasts && group->BlocksRaycasts();
    }
    // Comes after the group step because the tint depends on whether the widget is still
    // interactable, its own object's group included.
    if (const auto* widget = object.GetComponent<UiInteractable>(); widget && widget->Enabled()) {
        state.tint = Multiply(state.tint, widget->CurrentTint(state.interactable));
    }
    visit(object, state);
    // Clipping starts after the visit, so it applies to the children but not to the scroll view's
    // own graphics. Nested scroll views narrow the clip to their common area.
    if (const auto* scroll = object.GetComponent<ScrollView>(); scroll && scroll->Enabled()) {
        if (const auto* rect = object.GetComponent<RectTransform>()) {
            Rect viewport = rect->CanvasRect();
            state.clip = state.clipped ? Intersect(state.clip, viewport) : viewport;
            state.clipped = true;
        }
    }
    // A hook may reorder children while we draw; walk a copy.
    std::vector<GameObject*> children = object.Children();
    for (GameObject* child : children) WalkObject(*child, state, visit, false);
}

}  // namespace engine
