#pragma once

#include <functional>
#include <vector>

#include "engine/input/PointerInterceptor.h"
#include "engine/render/Rect.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/WorldSystem.h"
#include "engine/ui/UiPointerEvent.h"

namespace engine {

class Canvas;
class InputSystem;
class UiGraphic;
class UiPointerHandler;
class World;

// Pointer input for the UI: world.AddSystem<UiSystem>(world, input).
// Installed as the InputSystem's interceptor, it sees every press before
// the world does. A press goes to the topmost UI element under it — of
// every active canvas, in draw order, the last graphic that is a raycast
// target, not under a canvas group that lets presses through, and inside
// any scroll viewport around it. Such a press never reaches the world,
// even when nothing up the element's chain handles it (a popup's dimmer
// blocks the screen below it). The nearest handler up the chain gets
// press, drags and release; a drag of more than kScrollSlop pixels along
// a scroll view's axis hands the gesture from a widget to the scroll view.
// Drawing needs nothing from here: canvases are renderers.
class UiSystem : public WorldSystem, public PointerInterceptor {
public:
    static constexpr float kScrollSlop = 24.0f;  // canvas pixels

    // `input` may be null: presses then come only through PressAt & co.
    UiSystem(World& world, InputSystem* input);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // Where the 9:16 picture is in the window, for turning pointer pixels
    // into canvas pixels; the reference canvas itself until set.
    void SetViewportSource(std::function<Rect()> viewport) { viewport_ = std::move(viewport); }
    Rect Viewport() const;

    // The gesture in canvas pixels. PressAt is true when the UI took it.
    bool PressAt(Vec2 canvasPoint);
    void DragTo(Vec2 canvasPoint);
    void ReleaseAt(Vec2 canvasPoint);

    // The topmost element that would take a press here, or null.
    UiGraphic* Raycast(Vec2 canvasPoint) const;
    // Active canvases, bottom first.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    bool HasPress() const { return pressTaken_; }
    UiPointerHandler* PressedHandler() const { return handler_.Get(); }

    bool InterceptPress(Vec2 screenPosition) override;
    void InterceptedDrag(Vec2 screenPosition) override;
    void InterceptedRelease(Vec2 screenPosition) override;

private:
    void HandToScrollView(Vec2 canvasPoint);

    World& world_;
    InputSystem* input_;
    std::function<Rect()> viewport_;
    bool pressTaken_ = false;
    Vec2 pressAt_{};
    Ref<UiPointerHandler> handler_;
};

}  // namespace engine
