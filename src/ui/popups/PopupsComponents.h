#pragma once

namespace engine {
class ComponentRegistry;
}

// The popups and their parts, for templates: PopupWin, PopupLose,
// PortraitGraphic, and the EaseType enum of the coin flight. Needs the UI,
// skeleton, ads and screen-manager components registered first.
void RegisterPopupsComponents(engine::ComponentRegistry& registry);
