#pragma once

#include <functional>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
class RectTransform;
}  // namespace engine

// A panel that shows and hides itself: hiding deactivates it (or destroys
// it, when so configured), showing brings it in front of its siblings
// first. ActionOpen runs after showing, ActionClose before hiding.
class UICanvas : public engine::Component {
public:
    static void Register(engine::ComponentRegistry& registry);

    std::function<void()> ActionOpen;
    std::function<void()> ActionClose;

    bool IsShow() const { return isShow; }
    // Looked up on first use; null when the panel has none.
    engine::RectTransform* Rect();

    void Awake() override {}
    // `isHideMain` has no effect.
    virtual void Show(bool isShown, bool isHideMain);
    virtual void OnBackPressedUI() { Show(false, true); }

private:
    void Hide();
    void BringToFront();

    bool isDestroyWhenClosed = false;
    bool isDisableWhenClosed = true;
    bool isAutoSetSortingLayer = true;
    bool isShow = false;
    engine::Ref<engine::RectTransform> _rect;
};
