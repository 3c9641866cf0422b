#pragma once

namespace engine {
class ComponentRegistry;
}

// The gameplay HUD and the home screen, for templates. Needs the UI, ads
// and screen-manager components registered first.
void RegisterScreensComponents(engine::ComponentRegistry& registry);
