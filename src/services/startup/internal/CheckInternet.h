#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ComponentRegistry;
}

// Watches the connection for the whole run of the app (real time, so a
// paused game still checks): every `interval` seconds while online, every
// second while offline. The no-connection popup (template 12) opens once
// per disconnection, the first time a check finds the device offline.
//
// One instance, persisting across scene loads; a second destroys itself.
class CheckInternet : public engine::Component {
public:
    static constexpr int kNoInternetTemplate = 12;
    static constexpr float kOfflineRecheckSeconds = 1.0f;

    static CheckInternet* Instance() { return s_instance.Get(); }
    static void Register(engine::ComponentRegistry& registry);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    float interval = 1.0f;
    float timeCheckInternet = 0.0f;
    float timeToCheckInternet = 0.0f;
    int countOpenUI = 1;

private:
    void Check();
    // True when the popup is up.
    static bool OpenNoInternetPopup();

    inline static engine::Ref<CheckInternet> s_instance;
};
