#pragma once

namespace engine {
class ComponentRegistry;
}

// The screen manager's components for templates: UIManagerStack, UIManager,
// UICanvas, ButtonExit, and UIPlaceholderScreen (the stand-in screen of
// templates whose own screen class is not written yet). Needs the UI and
// ads-layer components registered first.
void RegisterUiFrameworkComponents(engine::ComponentRegistry& registry);
