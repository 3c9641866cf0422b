#include "services/startup/internal/CheckInternet.h"

#include "KorbaltFoundation/base/KBTReachability.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

void CheckInternet::Register(engine::ComponentRegistry& registry) {
    registry.Register<CheckInternet>("CheckInternet").Field("interval", &CheckInternet::interval);
}

void CheckInternet::Awake() {
    if (CheckInternet* registered = Instance(); registered && registered != this) {
        GetWorld().Destroy(Object());
        return;
    }
    s_instance.Reset(this);
    GetWorld().DontDestroyOnLoad(Object());
    timeCheckInternet = interval;
}

void CheckInternet::OnDestroy() {
    if (Instance() == this)
        s_instance.Reset();
}

void CheckInternet::Update() {
    if (Instance() != this)
        return;
    timeCheckInternet += GetWorld().Time().UnscaledDeltaTime();
    if (timeCheckInternet < timeToCheckInternet)
        return;
    timeCheckInternet = 0.0f;
    Check();
}

void CheckInternet::Check() {
    if (KorbaltFoundation::KBTReachability::IsReachable()) {
        timeToCheckInternet = interval;
        countOpenUI = 1;
        return;
    }
    timeToCheckInternet = kOfflineRecheckSeconds;
    // Only a popup that really opened counts: offline at launch, the first
    // checks run before there are screens to open it on.
    if (countOpenUI == 1 && OpenNoInternetPopup()) {
        countOpenUI = 0;
    }
}

// The popup's class lives above this module; the screen made from its
// template number is the same registered instance.
bool CheckInternet::OpenNoInternetPopup() {
    UIManager* ui = UIManager::Instance();
    UIManagerStack* stack = UIManagerStack::Instance();
    if (!ui || !stack)
        return false;
    ui->OpenUIDialog(stack->ScreenFrom(kNoInternetTemplate), kNoInternetTemplate);
    return stack->ScreenFrom(kNoInternetTemplate) != nullptr;
}
