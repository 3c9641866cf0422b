#pragma once

#include <string_view>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UiCommandReceiver.h"

// Every full screen and popup is a UIGameCtrl<T>, T the concrete screen;
// UIGameCtrl<> is their common base, which the screen stack holds.
template <typename T = void>
class UIGameCtrl;

// The base of every screen controller. Its buttons reach it by command
// name: "OnBackPressed" closes the screen on top of the stack.
template <>
class UIGameCtrl<void> : public engine::Component, public engine::UiCommandReceiver {
public:
    // Closes the screen on top of the stack (this one, when it is on top).
    virtual void OnBackPressed();
    // Screens that bind more commands override this and call the base.
    void OnUiCommand(std::string_view command) override;

protected:
    // Opens `screen` as a full screen on the stack, if both exist.
    static void OpenOnStack(UIGameCtrl<>* screen);
    // Out of line, so that the screens' headers need not see the world.
    void DestroyOwnObject();
};

// A screen class with one registered instance. A second object of the same
// class destroys itself when it is created and the first stays registered;
// the registration ends with the registered object. Screens that override
// Awake or OnDestroy call these first.
template <typename T>
class UIGameCtrl : public UIGameCtrl<> {
public:
    static T* Instance() { return s_instance.Get(); }
    // Opens the registered screen as a full screen; nothing without one.
    static void Open() { OpenOnStack(Instance()); }

    void Awake() override {
        if (T* registered = Instance(); registered && registered != this) {
            DestroyOwnObject();
            return;
        }
        s_instance.Reset(static_cast<T*>(this));
    }
    void OnDestroy() override {
        if (s_instance.Get() == this)
            s_instance.Reset();
    }

private:
    inline static engine::Ref<T> s_instance;
};
