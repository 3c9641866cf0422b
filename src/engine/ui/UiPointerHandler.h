#pragma once

#include "engine/runtime/Component.h"
#include "engine/ui/UiPointerEvent.h"

namespace engine {

// A UI component that takes presses: the UiSystem gives a press to the
// handler nearest up the parent chain from the topmost element hit, then
// drags and the release to the same handler. Cancel replaces the release
// when another handler takes over the gesture (a scroll view starting to
// scroll under a button).
class UiPointerHandler : public Component {
public:
    virtual void OnUiPress(const UiPointerEvent& /*event*/) {}
    virtual void OnUiDrag(const UiPointerEvent& /*event*/) {}
    virtual void OnUiRelease(const UiPointerEvent& /*event*/) {}
    virtual void OnUiCancel() {}
};

}  // namespace engine
