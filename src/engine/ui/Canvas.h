#pragma once

#include <functional>

#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Vec2.h"
#include "engine/ui/UiDrawState.h"

namespace engine {

class ComponentRegistry;
class GameObject;

// The root of a UI tree. Everything under it is laid out on a 1080 × 1920
// reference canvas, which the renderer scales into the 9:16 viewport
// (letterboxed in any other window shape). Canvases draw above the world,
// ordered by `sortingOrder`, then by creation; inside a canvas, parents
// draw before children and siblings in sibling order, so the last sibling
// is on top. A canvas nested in another draws on its own.
class Canvas : public Renderer {
public:
    static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};
    // Sorting layers from here up belong to the UI; world renderers stay below.
    static constexpr int kUiSortingLayer = 100000;

    using Visitor = std::function<void(GameObject&, const UiDrawState&)>;

    static void Register(ComponentRegistry& registry);

    static constexpr Rect ReferenceRect() { return {0.0f, 0.0f, kReferenceSize.x, kReferenceSize.y}; }
    // The 9:16 area of a window of this size; the rest is letterbox.
    static Rect Viewport(float windowWidth, float windowHeight);
    // Window pixels per canvas pixel in that viewport.
    static float ScaleFactor(const Rect& viewport);
    static Vec2 WindowToCanvas(Vec2 windowPoint, const Rect& viewport);
    static Vec2 CanvasToWindow(Vec2 canvasPoint, const Rect& viewport);

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

    void Awake() override { SetSortingOrder(sortingOrder_); }
    void Collect(DrawList& list, const SpriteAtlas& atlas) const override;

    // Calls `visit` for every active object of this canvas in draw order,
    // with what it inherits; objects under a nested canvas are left out.
    void Walk(const Visitor& visit) const;

private:
    void WalkObject(GameObject& object, UiDrawState state, const Visitor& visit, bool isRoot) const;

    int sortingOrder_ = 0;
};

}  // namespace engine
