/*
 * Registers the seven screen framework components with one registry by calling the Register
 * function of each class, so a new component joins the set by adding its call here.
 */
#include "uiframework/UiFrameworkComponents.h"

#include "uiframework/ButtonClickLogger.h"
#include "uiframework/SaveNotice.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"
#include "uiframework/UIPlaceholderScreen.h"
#include "uiframework/internal/ButtonExit.h"
#include "uiframework/internal/UICanvas.h"

void RegisterUiFrameworkComponents(engine::ComponentRegistry& registry) {
    UIManagerStack::Register(registry);
    UIManager::Register(registry);
    UICanvas::Register(registry);
    ButtonExit::Register(registry);
    UIPlaceholderScreen::Register(registry);
    SaveNotice::Register(registry);
    ButtonClickLogger::Register(registry);
}
