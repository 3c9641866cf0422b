/*
 * Routes pointer gestures to the UI before the world sees them. Window positions are converted to
 * canvas pixels and passed to PressAt, DragTo and ReleaseAt, which can also be called directly. A
 * press raycasts for the topmost graphic and remembers the nearest handler above it; later drags
 * and the release go to that handler without another raycast, unless a scroll view takes the
 * gesture over. Drags and releases without a taken press are ignored.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/runtime/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiInteractable.h"

namespace engine {

namespace {

// The search includes the object itself and passes over disabled handlers, so a press can reach
// one further up.
UiPointerHandler* HandlerAbove(GameObject* object) {
    for (; object; object = object->Parent()) {
        for (UiPointerHandler* handler : object->GetComponents<UiPointerHandler>()) {
            if (handler->IsActiveAndEnabled())
                return handler;
        }
    }
    return nullptr;
}

ScrollView* ScrollViewAbove(GameObject* object) {
    for (; object; object = object->Parent()) {
        if (auto* scroll = object->GetComponent<ScrollView>(); scroll && scroll->IsActiveAndEnabled())
            return scroll;
    }
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world, InputSystem* input) : world_(world), input_(input) {
    if (input_)
        input_->SetInterceptor(this);
}

// The world frees its systems in the order they were added, so the input
// system is already gone here; it never calls an interceptor after that.
UiSystem::~UiSystem() = default;

Rect UiSystem::Viewport() const {
    return viewport_ ? viewport_() : Canvas::ReferenceRect();
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
    std::vector<Canvas*> canvases = world_.FindObjectsOfType<Canvas>();
    // The sort must be stable: canvases on the same layer keep the order in which they were found,
    // so drawing order ties do not shuffle between calls.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortingLayer() < b->SortingLayer(); });
    return canvases;
}

UiGraphic* UiSystem::Raycast(Vec2 p) const {
    UiGraphic* top = nullptr;
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        canvas->Walk([&](GameObject& object, const UiDrawState& state) {
            // Returning skips this one object only; the walk carries on with the rest.
            if (!state.blocksRaycasts || (state.clipped && !state.clip.Contains(p)))
                return;
            for (UiGraphic* graphic : object.GetComponents<UiGraphic>()) {
                const RectTransform* rect = object.GetComponent<RectTransform>();
                if (graphic->Enabled() && graphic->RaycastTarget() && rect && rect->Contains(p))
                    top = graphic;
            }
        });
    }
    return top;
}

bool UiSystem::PressAt(Vec2 p) {
    UiGraphic* hit = Raycast(p);
    // Any hit takes the press, even with no handler, which is how a plain image blocks what lies
    // behind it.
    pressTaken_ = hit != nullptr;
    pressAt_ = p;
    handler_.Reset(hit ? HandlerAbove(&hit->Object()) : nullptr);
    if (UiPointerHandler* handler = handler_.Get())
        handler->OnUiPress({p, p});
    return pressTaken_;
}

void UiSystem::DragTo(Vec2 p) {
    if (!pressTaken_)
        return;
    // Runs before the drag is delivered, so the drag that crosses the threshold already reaches
    // the scroll view.
    HandToScrollView(p);
    if (UiPointerHandler* handler = handler_.Get())
        handler->OnUiDrag({p, pressAt_});
}

void UiSystem::ReleaseAt(Vec2 p) {
    // Clearing the flag while reading it makes a second release do nothing.
    if (!std::exchange(pressTaken_, false))
        return;
    UiPointerHandler* handler = handler_.Get();
    // Cleared before the callback, so code run by a click finds no press in progress and may start
    // a new one.
    handler_.Reset();
    if (handler && handler->IsActiveAndEnabled())
        handler->OnUiRelease({p, pressAt_});
}

// A widget inside a list gives the gesture up once the finger clearly scrolls.
void UiSystem::HandToScrollView(Vec2 p) {
    auto* widget = dynamic_cast<UiInteractable*>(handler_.Get());
    // Only vertical travel counts, and the limit itself is not enough: 24 pixels stay with the
    // widget, 25 hand over.
    if (!widget || std::fabs(p.y - pressAt_.y) <= kScrollSlop)
        return;
    ScrollView* scroll = ScrollViewAbove(&widget->Object());
    if (!scroll)
        return;
    widget->OnUiCancel();
    handler_.Reset(scroll);
    // The scroll view gets the original press point, so the distance already moved is not lost
    // when the drag follows.
    scroll->OnUiPress({pressAt_, pressAt_});
}

bool UiSystem::InterceptPress(Vec2 screen) {
    return PressAt(Canvas::WindowToCanvas(screen, Viewport()));
}
void UiSystem::InterceptedDrag(Vec2 screen) {
    DragTo(Canvas::WindowToCanvas(screen, Viewport()));
}
void UiSystem::InterceptedRelease(Vec2 screen) {
    ReleaseAt(Canvas::WindowToCanvas(screen, Viewport()));
}

}  // namespace engine
