/*
 * Keeps the on/off state, its two marks and its listeners in step, with clicks and SetIsOn sharing
 * one path.
 */
#include "engine/ui/Toggle.h"

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"

namespace engine {

void Toggle::Register(ComponentRegistry& registry) {
    registry.Register<Toggle>("Toggle")
        .Field("isOn", &Toggle::isOn_)
        .Field("interactable", &Toggle::interactable_)
        .Field("pressedScale", &Toggle::pressedScale_)
        .Field("checkmark", &Toggle::checkmark_)
        .Field("offMark", &Toggle::offMark_);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_)
        return;
    // Updates the state and marks first, so listeners already see the new value.
    SetIsOnWithoutNotify(on);
    onValueChanged_.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::ShowState() {
    // Either mark may be unset, in which case it is skipped.
    if (GameObject* mark = checkmark_.Get())
        mark->SetActive(isOn_);
    if (GameObject* mark = offMark_.Get())
        mark->SetActive(!isOn_);
}

}  // namespace engine
