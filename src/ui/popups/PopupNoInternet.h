#pragma once

#include "engine/runtime/Ref.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class Button;
class ComponentRegistry;
}  // namespace engine

// The no-connection popup (template 12), opened by the connection check.
// Its back button closes it only once the device has a network again.
class PopupNoInternet : public UIGameCtrl<PopupNoInternet> {
public:
    static void Register(engine::ComponentRegistry& registry);

    void BackGame();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> _btnBack;
};
