/*
 * Registers the placeholder controller under its class name, with no configurable fields.
 */
#include "uiframework/UIPlaceholderScreen.h"

#include "engine/runtime/ComponentRegistry.h"

void UIPlaceholderScreen::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIPlaceholderScreen>("UIPlaceholderScreen");
}
