#pragma once

namespace engine {
class ComponentRegistry;
}

// "PopupSettings", "SwitchToogle", "PopupNoInternet", "PopupNoti",
// "StarsPopup" and "PopupRateUs". Called from RegisterPopupsComponents.
void RegisterSmallPopupsComponents(engine::ComponentRegistry& registry);
