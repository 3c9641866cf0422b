/*
 * Binds the back button in Awake and lets it close the popup only while KBTReachability reports a
 * network.
 */
#include "ui/popups/PopupNoInternet.h"

#include "KorbaltFoundation/base/KBTReachability.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/ui/Button.h"

void PopupNoInternet::Register(engine::ComponentRegistry& registry) {
    registry.Register<PopupNoInternet>("PopupNoInternet").Field("_btnBack", &PopupNoInternet::_btnBack);
}

void PopupNoInternet::Awake() {
    UIGameCtrl<PopupNoInternet>::Awake();
    if (Instance() != this)
        return;
    if (auto* back = _btnBack.Get())
        back->CallOnClick(*this, &PopupNoInternet::BackGame);
}

void PopupNoInternet::OnDestroy() {
    // Drops this popup's handlers before the base clean-up, so a button that outlives it cannot
    // call into a destroyed component.
    if (auto* back = _btnBack.Get())
        back->OnClick().UnsubscribeAll(this);
    UIGameCtrl<PopupNoInternet>::OnDestroy();
}

void PopupNoInternet::BackGame() {
    if (KorbaltFoundation::KBTReachability::IsReachable())
        OnBackPressed();
}
