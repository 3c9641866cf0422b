/*
 * Runs a button's click: the onClick_ listeners first, then a named command sent to receiver
 * components. Click checks that the button is interactable before calling OnUiClick, which does
 * not check again. The command goes to the set target or, without one, to the nearest object up
 * the parent chain that has an enabled receiver.
 */
#include "engine/ui/Button.h"

#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UiCommandReceiver.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

namespace {

std::vector<UiCommandReceiver*> ReceiversOf(const GameObject& object) {
    std::vector<UiCommandReceiver*> found;
    for (Component* c : object.GetComponents<Component>()) {
        if (auto* receiver = dynamic_cast<UiCommandReceiver*>(c); receiver && c->Enabled())
            found.push_back(receiver);
    }
    return found;
}

}  // namespace

void Button::Register(ComponentRegistry& registry) {
    registry.Register<Button>("Button")
        .Field("interactable", &Button::interactable_)
        .Field("pressedScale", &Button::pressedScale_)
        .Field("pressedTint", &Button::pressedTint_)
        .Field("disabledTint", &Button::disabledTint_)
        .Field("command", &Button::command_)
        .Field("commandTarget", &Button::commandTarget_);
}

void Button::Click() {
    if (IsInteractable())
        OnUiClick();
}

void Button::OnUiClick() {
    onClick_.Invoke();
    // A listener may have switched the button off or destroyed its screen.
    if (!IsDestroyRequested())
        SendCommand();
}

void Button::SendCommand() {
    if (command_.empty())
        return;
    const GameObject* target = commandTarget_.Get();
    std::vector<UiCommandReceiver*> receivers;
    // A set target is searched alone, since the step then yields nullptr and ends the loop.
    // Otherwise the climb starts at the button's own object and stops at the first one with
    // receivers, so objects above it don't get the command.
    for (const GameObject* o = target ? target : &Object(); o && receivers.empty();
         o = target ? nullptr : o->Parent()) {
        receivers = ReceiversOf(*o);
    }
    if (receivers.empty()) {
        Log::Warning("Button '" + UiGraphic::PathOf(Object()) + "': nothing receives the command '" +
                     command_ + "'");
        return;
    }
    for (UiCommandReceiver* receiver : receivers) receiver->OnUiCommand(command_);
}

}  // namespace engine
