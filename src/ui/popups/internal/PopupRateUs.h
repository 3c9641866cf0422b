#pragma once

#include "engine/runtime/Ref.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class Button;
class ComponentRegistry;
}  // namespace engine

// A plain rate-us popup: submit does nothing, back closes it. Nothing in
// the game opens it; it has no template number.
class PopupRateUs : public UIGameCtrl<PopupRateUs> {
public:
    static void Register(engine::ComponentRegistry& registry);

    void Submit() {}
    void BackGame() { OnBackPressed(); }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Button> _btnSubmit;
    engine::Ref<engine::Button> _btnBack;
};
