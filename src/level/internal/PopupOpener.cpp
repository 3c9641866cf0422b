/*
 * Opens and closes screens through the UI manager, which is given the template number together
 * with the screen already made from it, or null when there is none. Without a UI manager each call
 * does nothing.
 */
#include "level/internal/PopupOpener.h"

#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

namespace {
// The screen the template already made, so a second opening reuses it.
UIGameCtrl<>* MadeFrom(int templateNumber) {
    UIManagerStack* stack = UIManagerStack::Instance();
    return stack ? stack->ScreenFrom(templateNumber) : nullptr;
}
}  // namespace

void PopupOpener::OpenDialog(int templateNumber) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenUIDialog(MadeFrom(templateNumber), templateNumber);
    }
}

void PopupOpener::OpenDialogWithMrec(int templateNumber) {
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenUIDialogWithMrec(MadeFrom(templateNumber), templateNumber);
    }
}

// A count of zero or less closes nothing.
void PopupOpener::CloseTop(int count) {
    UIManager* ui = UIManager::Instance();
    for (int i = 0; ui && i < count; ++i) {
        ui->OnBackGamePlay();
    }
}
