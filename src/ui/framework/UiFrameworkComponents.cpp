/*
 * Passes one registry to the static Register of each UI framework component here, so a single call
 * makes them all known to it.
 */
#include "ui/framework/UiFrameworkComponents.h"

#include "ui/framework/ButtonExit.h"
#include "ui/framework/SaveNotice.h"
#include "ui/framework/UICanvas.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIManagerStack.h"
#include "ui/framework/UIPlaceholderScreen.h"

void RegisterUiFrameworkComponents(engine::ComponentRegistry& registry) {
    UIManagerStack::Register(registry);
    UIManager::Register(registry);
    UICanvas::Register(registry);
    ButtonExit::Register(registry);
    UIPlaceholderScreen::Register(registry);
    SaveNotice::Register(registry);
}
