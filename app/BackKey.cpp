/*
 * Clicks the close button of the screen on top of the UIManagerStack, found by searching that
 * screen's objects for a usable button bound to one of two close commands. Press gives false and
 * clicks nothing when the stack is missing or empty, a full screen is on top, or no such button
 * exists.
 */
#include "BackKey.h"

#include <string_view>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "uiframework/UIGameCtrl.h"
#include "uiframework/UIManagerStack.h"

namespace {

// The commands popups bind to their close buttons.
bool ClosesItsScreen(const engine::Button& button) {
    const std::string& command = button.Command();
    return command == "OnBackPressed" || command == "BackGame";
}

// Depth first, an object's own buttons before its children's, so the first match wins. An inactive
// object rules out everything below it.
engine::Button* FindCloseButton(engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return nullptr;
    }
    for (engine::Button* button : object.GetComponents<engine::Button>()) {
        if (button->IsActiveAndEnabled() && button->IsInteractable() && ClosesItsScreen(*button)) {
            return button;
        }
    }
    for (engine::GameObject* child : object.Children()) {
        if (engine::Button* found = FindCloseButton(*child)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

bool BackKey::Press(engine::World& /*world*/) {
    UIManagerStack* stack = UIManagerStack::Instance();
    UIGameCtrl<>* top = stack ? stack->Top() : nullptr;
    if (!top || top == stack->HomeScreen() || top == stack->GamePlayScreen()) {
        return false;
    }
    engine::Button* close = FindCloseButton(top->Object());
    if (!close) {
        return false;
    }
    close->Click();
    return true;
}
