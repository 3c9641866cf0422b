/*
 * Passes back presses and open requests to the registered screen stack, doing nothing when there
 * is no stack, and asks the world to destroy the controller's own object.
 */
#include "uiframework/UIGameCtrl.h"

#include "engine/runtime/World.h"
#include "uiframework/UIManagerStack.h"

void UIGameCtrl<>::OnBackPressed() {
    if (UIManagerStack* stack = UIManagerStack::Instance())
        stack->CloseUI();
}

void UIGameCtrl<>::OnUiCommand(std::string_view command) {
    if (command == "OnBackPressed")
        OnBackPressed();
}

void UIGameCtrl<>::OpenOnStack(UIGameCtrl<>* screen) {
    UIManagerStack* stack = UIManagerStack::Instance();
    if (stack && screen)
        stack->OpenUI(screen);
}

void UIGameCtrl<>::DestroyOwnObject() {
    GetWorld().Destroy(Object());
}
