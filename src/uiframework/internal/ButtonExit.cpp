/*
 * Subscribes to its button in Awake, switches the popup off on a click and unsubscribes in
 * OnDestroy; an unset button or popup reference makes the matching step do nothing.
 */
#include "uiframework/internal/ButtonExit.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"

void ButtonExit::Register(engine::ComponentRegistry& registry) {
    registry.Register<ButtonExit>("ButtonExit")
        .Field("btn", &ButtonExit::btn)
        .Field("popupNoInternet", &ButtonExit::popupNoInternet);
}

void ButtonExit::Awake() {
    if (engine::Button* button = btn.Get())
        subscription_ = button->OnClick().Subscribe([this] { OnClick(); }, this);
}

void ButtonExit::OnDestroy() {
    // The handler captures `this`, so it must not outlast the component.
    if (engine::Button* button = btn.Get())
        button->OnClick().Unsubscribe(subscription_);
}

void ButtonExit::OnClick() {
    if (engine::GameObject* popup = popupNoInternet.Get())
        popup->SetActive(false);
}
