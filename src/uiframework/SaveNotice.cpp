#include "uiframework/SaveNotice.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "uiframework/UIManagerStack.h"

void SaveNotice::Register(engine::ComponentRegistry& registry) {
    registry.Register<SaveNotice>("SaveNotice").Field("panel", &SaveNotice::panel);
}

void SaveNotice::Awake() {
    // Authored hidden; only ShowIfUnsaved brings it out.
    if (auto* shown = panel.Get())
        shown->SetActive(false);
}

void SaveNotice::ShowIfUnsaved(const std::vector<UIGameCtrl<>*>& openScreens) {
    if (asked_)
        return;
    asked_ = true;
    if (!engine::PlayerPrefs::LostItsFile())
        return;
    engine::GameObject* shown = panel.Get();
    if (!shown) {
        engine::Log::Error("SaveNotice: no panel to tell the player that progress will not be kept");
        return;
    }
    for (UIGameCtrl<>* screen : openScreens) shownOver_.emplace_back(screen);
    shown->SetActive(true);
}

bool SaveNotice::IsShown() const {
    const engine::GameObject* shown = panel.Get();
    return shown && shown->ActiveSelf();
}

void SaveNotice::Dismiss() {
    if (auto* shown = panel.Get())
        shown->SetActive(false);
    shownOver_.clear();
}

void SaveNotice::Update() {
    if (!IsShown())
        return;
    UIManagerStack* stack = UIManagerStack::Instance();
    UIGameCtrl<>* top = stack ? stack->Top() : nullptr;
    const bool stillOver =
        top && std::any_of(shownOver_.begin(), shownOver_.end(),
                           [top](const engine::Ref<UIGameCtrl<>>& open) { return open.Get() == top; });
    if (!stillOver)
        Dismiss();
}

void SaveNotice::OnUiCommand(std::string_view command) {
    if (command == "Dismiss")
        Dismiss();
}
