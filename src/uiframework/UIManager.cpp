/*
 * Passes the game's screen requests to the registered UIManagerStack, which is looked up again on
 * each call, so a missing stack turns the call into a no-op. Awake claims the single-instance
 * slot, Start then runs the one-time consent step, and OnDestroy gives the slot back only if this
 * object holds it.
 */
#include "uiframework/UIManager.h"

#include "KorbaltFoundation/ads/AdsMediationController.h"
#include "data/PlayerDataManager.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "engine/tween/TweenSystem.h"
#include "uiframework/UIManagerStack.h"

void UIManager::Register(engine::ComponentRegistry& registry) {
    registry.Register<UIManager>("UIManager")
        .Field("showHideBannerController", &UIManager::showHideBannerController)
        .Field("showMrecController", &UIManager::showMrecController);
}

void UIManager::OpenUI(UIGameCtrl<>* uiGameCtrl, int indexUI) {
    UIManagerStack* stack = UIManagerStack::Instance();
    if (!stack)
        return;
    // An existing screen is reused and `indexUI` ignored; the number matters only when the pointer
    // is null.
    if (uiGameCtrl) {
        stack->OpenUI(uiGameCtrl);
    } else {
        stack->InitUITemplate(indexUI);
    }
}

void UIManager::OpenUIDialog(UIGameCtrl<>* uiGameCtrl, int indexUI) {
    UIManagerStack* stack = UIManagerStack::Instance();
    if (!stack)
        return;
    if (uiGameCtrl) {
        stack->OpenDialog(uiGameCtrl);
    } else {
        stack->InitUITemplateDialog(indexUI);
    }
}

void UIManager::OpenUIGamePlay() {
    if (UIManagerStack* stack = UIManagerStack::Instance()) {
        // Until a gameplay screen exists this passes null, so template 4 makes one.
        OpenUI(stack->GamePlayScreen(), UIManagerStack::kGamePlayTemplate);
    }
}

void UIManager::BackGameHome() {
    if (UIManagerStack* stack = UIManagerStack::Instance())
        stack->OpenUI(stack->HomeScreen());
}

void UIManager::ClosePopupNoInternet(UIGameCtrl<>* uiGameCtrl) {
    if (uiGameCtrl)
        CloseTop(1);
}

void UIManager::CloseTop(int count) {
    UIManagerStack* stack = UIManagerStack::Instance();
    // CloseUI on an empty stack only logs, so a count of 2 with one screen open closes that one.
    for (int i = 0; stack && i < count; ++i) stack->CloseUI();
}

bool UIManager::IsGamePlayActive() const {
    UIManagerStack* stack = UIManagerStack::Instance();
    UIGameCtrl<>* gamePlay = stack ? stack->GamePlayScreen() : nullptr;
    return gamePlay && gamePlay->Object().ActiveInHierarchy();
}

void UIManager::Awake() {
    if (UIManager* registered = Instance(); registered && registered != this) {
        // Start tests this flag, so a duplicate that still reaches Start does not use up the
        // consent request.
        duplicate_ = true;
        GetWorld().Destroy(Object());
        return;
    }
    s_instance.Reset(this);
    GetWorld().DontDestroyOnLoad(Object());
}

void UIManager::Start() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (duplicate_ || !data || data->GDPRAsked())
        return;
    // Stored before the flow begins, and even without an ads controller, so later starts do not
    // ask again.
    data->SetGDPRAsked(true);
    if (auto* ads = KorbaltFoundation::Ads::AdsMediationController::Instance())
        ads->StartConsentProgress([] {});
}

// The app is closing: nothing this manager started may outlive it.
void UIManager::OnDestroy() {
    StopAllRoutines();
    if (auto* tweens = GetWorld().GetSystem<engine::TweenSystem>())
        tweens->KillTarget(this);
    // A duplicate being destroyed must leave the first manager registered.
    if (s_instance.Get() == this)
        s_instance.Reset();
}
