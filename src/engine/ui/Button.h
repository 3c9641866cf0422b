#pragma once

#include <string>

#include "engine/runtime/Ref.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiInteractable.h"

namespace engine {

class ComponentRegistry;
class GameObject;

// A clickable widget (click rules in UiInteractable). A click fires
// OnClick's listeners, then sends `command`, when set, to the command
// receivers of `commandTarget` or of the nearest object above that has
// one (UiCommandReceiver), so templates bind buttons by name.
class Button : public UiInteractable {
public:
    static void Register(ComponentRegistry& registry);

    UiEvent<>& OnClick() { return onClick_; }
    // Calls `method` of `target` at every click for as long as `target`
    // lives; once it is freed the click skips it. `target` owns the
    // subscription: OnClick().UnsubscribeAll(&target) ends it.
    template <typename T>
    UiEvent<>::Handle CallOnClick(T& target, void (T::*method)()) {
        Ref<T> self(&target);
        return onClick_.Subscribe(
            [self, method] {
                if (T* alive = self.Get())
                    (alive->*method)();
            },
            &target);
    }
    const std::string& Command() const { return command_; }
    void SetCommand(std::string command) { command_ = std::move(command); }

    // A click from code: fires as a click would, if interactable.
    void Click();

protected:
    void OnUiClick() override;

private:
    void SendCommand();

    UiEvent<> onClick_;
    std::string command_;
    Ref<GameObject> commandTarget_;
};

}  // namespace engine
