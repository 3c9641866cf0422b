#pragma once

#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UiCommandReceiver.h"
#include "uiframework/UIGameCtrl.h"

namespace engine {
class ComponentRegistry;
class GameObject;
}  // namespace engine

// Tells the player, once a run, that the save could not be opened (a
// read-only folder, a save another copy of the game holds) and nothing of
// this run will be kept. The screen manager asks for it once the first
// screens are open, whichever they are (home, the daily reward over it, or
// level 1 on a first launch, which is what a fresh in-memory save opens).
//
// It stays until the player taps it ("Dismiss") or until a screen opens
// that was not open when it appeared (a result popup, home, the shop), so
// it never lies over the buttons of what the player turns to next.
class SaveNotice : public engine::Component, public engine::UiCommandReceiver {
public:
    static void Register(engine::ComponentRegistry& registry);

    // Shows `panel` over the open screens when the save lost its file;
    // a second call in the same run does nothing.
    void ShowIfUnsaved(const std::vector<UIGameCtrl<>*>& openScreens);
    void Dismiss();
    bool IsShown() const;
    engine::GameObject* Panel() const { return panel.Get(); }

    void Awake() override;
    void Update() override;
    void OnUiCommand(std::string_view command) override;

private:
    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<UIGameCtrl<>>> shownOver_;
    bool asked_ = false;
};
