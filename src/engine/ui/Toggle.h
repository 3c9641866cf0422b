#pragma once

#include "engine/runtime/Ref.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiInteractable.h"

namespace engine {

class ComponentRegistry;
class GameObject;

// An on/off switch: a click flips `isOn`. Every change fires
// OnValueChanged with the new state and shows `checkmark` only while on
// (and `offMark` only while off).
class Toggle : public UiInteractable {
public:
    static void Register(ComponentRegistry& registry);

    bool IsOn() const { return isOn_; }
    // Fires OnValueChanged when the state changes.
    void SetIsOn(bool on);
    // For restoring a stored setting without reacting to it.
    void SetIsOnWithoutNotify(bool on);
    UiEvent<bool>& OnValueChanged() { return onValueChanged_; }

    void Awake() override { ShowState(); }

protected:
    void OnUiClick() override { SetIsOn(!isOn_); }

private:
    void ShowState();

    bool isOn_ = true;
    Ref<GameObject> checkmark_;
    Ref<GameObject> offMark_;
    UiEvent<bool> onValueChanged_;
};

}  // namespace engine
