#pragma once

#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"
#include "engine/ui/UiPointerHandler.h"

namespace engine {

// Base of the widgets that click (Button, Toggle). A click is a press on
// the widget followed by a release inside its rectangle, while the widget
// is interactable; a release outside, or a widget made non-interactable
// meanwhile, clicks nothing. While pressed with the pointer inside, the
// widget shrinks to `pressedScale` about its pivot and its subtree is
// tinted `pressedTint`; a non-interactable widget is tinted `disabledTint`.
class UiInteractable : public UiPointerHandler {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // The own flag, the component and object active, and every canvas
    // group above allowing it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed_; }
    // The tint the canvas applies to this widget's subtree.
    Color CurrentTint(bool groupsAllow) const;

    void OnUiPress(const UiPointerEvent& event) override;
    void OnUiDrag(const UiPointerEvent& event) override;
    void OnUiRelease(const UiPointerEvent& event) override;
    void OnUiCancel() override { EndPress(); }
    void OnDisable() override { EndPress(); }

protected:
    virtual void OnUiClick() = 0;

    bool interactable_ = true;
    float pressedScale_ = 0.94f;
    Color pressedTint_{0.86f, 0.86f, 0.86f, 1.0f};
    Color disabledTint_{0.62f, 0.62f, 0.62f, 0.85f};

private:
    bool Inside(Vec2 canvasPoint) const;
    void ShowPressed(bool pressed);
    void EndPress();
    void SpringBack();

    bool pressed_ = false;
    bool inside_ = false;
    bool shrunk_ = false;
    Vec2 restScale_{1.0f, 1.0f};
};

}  // namespace engine
