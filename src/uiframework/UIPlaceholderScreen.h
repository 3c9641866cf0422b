#pragma once

#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
}

// The controller of a screen template whose own class is not written yet:
// a screen the stack can open and close, with no registration of its own,
// so any number of them can exist side by side.
class UIPlaceholderScreen : public UIGameCtrl<> {
public:
    static void Register(engine::ComponentRegistry& registry);
};
