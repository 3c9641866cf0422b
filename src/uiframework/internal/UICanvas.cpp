/*
 * Drives a panel's visibility from the `isShow` flag: only a request that differs from the flag
 * switches the object and runs a callback.
 */
#include "uiframework/internal/UICanvas.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/ui/RectTransform.h"

void UICanvas::Register(engine::ComponentRegistry& registry) {
    registry.Register<UICanvas>("UICanvas")
        .Field("isDestroyWhenClosed", &UICanvas::isDestroyWhenClosed)
        .Field("isDisableWhenClosed", &UICanvas::isDisableWhenClosed)
        .Field("isAutoSetSortingLayer", &UICanvas::isAutoSetSortingLayer)
        .Field("isShow", &UICanvas::isShow);
}

engine::RectTransform* UICanvas::Rect() {
    if (!_rect)
        _rect.Reset(Object().GetComponent<engine::RectTransform>());
    return _rect.Get();
}

void UICanvas::Show(bool isShown, bool /*isHideMain*/) {
    // Showing a shown panel again only raises it, without a second ActionOpen.
    if (isShown == isShow) {
        if (isShow)
            BringToFront();
        return;
    }
    // Set before the callbacks, so an ActionClose that asks to hide again returns early instead of
    // recursing.
    isShow = isShown;
    if (!isShown) {
        Hide();
        return;
    }
    BringToFront();
    Object().SetActive(true);
    if (ActionOpen)
        ActionOpen();
}

void UICanvas::Hide() {
    if (ActionClose)
        ActionClose();
    // Disabling wins when both flags are set; destruction needs `isDisableWhenClosed` to be off.
    if (!isDisableWhenClosed && isDestroyWhenClosed) {
        GetWorld().Destroy(Object());
    } else {
        Object().SetActive(false);
    }
}

void UICanvas::BringToFront() {
    if (isAutoSetSortingLayer)
        Object().SetAsLastSibling();
}
