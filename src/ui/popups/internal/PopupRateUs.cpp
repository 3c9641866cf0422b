/*
 * Ties two buttons of a popup to its handlers when it wakes and takes those subscriptions off
 * before the base teardown runs.
 */
#include "ui/popups/internal/PopupRateUs.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/ui/Button.h"

void PopupRateUs::Register(engine::ComponentRegistry& registry) {
    registry.Register<PopupRateUs>("PopupRateUs")
        .Field("_btnSubmit", &PopupRateUs::_btnSubmit)
        .Field("_btnBack", &PopupRateUs::_btnBack);
}

void PopupRateUs::Awake() {
    UIGameCtrl<PopupRateUs>::Awake();
    // An instance that is not the current Instance() binds nothing, so its buttons get no handlers
    // from here.
    if (Instance() != this)
        return;
    if (auto* back = _btnBack.Get())
        back->CallOnClick(*this, &PopupRateUs::BackGame);
    if (auto* submit = _btnSubmit.Get())
        submit->CallOnClick(*this, &PopupRateUs::Submit);
}

void PopupRateUs::OnDestroy() {
    if (auto* back = _btnBack.Get())
        back->OnClick().UnsubscribeAll(this);
    if (auto* submit = _btnSubmit.Get())
        submit->OnClick().UnsubscribeAll(this);
    UIGameCtrl<PopupRateUs>::OnDestroy();
}
