#pragma once

namespace engine {

class ComponentRegistry;

// Registers the UI components and the enums their fields use, for templates:
// Canvas, RectTransform, CanvasGroup, UiImage, UiText, Button, Toggle,
// ScrollView, UiAppear; enums UiImageType, UiFillMethod, TextAlign,
// TextVerticalAlign.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
