/*
 * Ties a level object's lifetime to the run. Enabling it resets the manager's countdown and
 * subscribes to the end-game event, updates keep the run's duration current, and the event removes
 * timed and bonus levels one frame later. If the gameplay screen is not shown, enabling only asks
 * for it to open.
 */
#include "level/LevelObj.h"

#include "core/EventCallback.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "level/GameManager.h"
#include "uiframework/UIManager.h"

namespace {

// Headless tools and tests play levels without a screen manager; there every
// level counts as shown.
bool GameplayScreenShown() {
    const UIManager* screens = UIManager::Instance();
    return !screens || screens->IsGamePlayActive();
}

void OpenGameplayScreen() {
    if (UIManager* screens = UIManager::Instance()) {
        screens->OpenUIGamePlay();
    }
}

}  // namespace

engine::Ref<LevelObj>& LevelObj::Slot() {
    static engine::Ref<LevelObj> instance;
    return instance;
}

LevelObj* LevelObj::Instance() {
    return Slot().Get();
}

void LevelObj::SetInstance(LevelObj* level) {
    Slot().Reset(level);
}

void LevelObj::Awake() {
    // A level that wakes while another holds the slot does not replace it.
    if (!Instance()) {
        SetInstance(this);
    }
}

void LevelObj::OnEnable() {
    if (!GameplayScreenShown()) {
        OpenGameplayScreen();
        return;
    }
    if (GameManager* manager = GameManager::Instance()) {
        manager->countDown = 1;
    }
    EventManager::StartListening(EventConstants::END_GAME,
                                 EventCallback(this, &LevelObj::DelayedDestroyLevel));
}

void LevelObj::Start() {
    if (!GameplayScreenShown()) {
        OpenGameplayScreen();
    }
}

void LevelObj::Update() {
    if (GameManager* manager = GameManager::Instance()) {
        // Seconds since the run began: at time 42.5 with startTime 30 the duration is 12.5.
        manager->durationEndGame = static_cast<float>(GetWorld().Time().Time()) - manager->startTime;
    }
}

void LevelObj::OnDestroy() {
    // Built from the same object and method as in OnEnable, so it names the same subscription.
    EventManager::StopListening(EventConstants::END_GAME,
                                EventCallback(this, &LevelObj::DelayedDestroyLevel));
    if (GameManager* manager = GameManager::Instance()) {
        manager->character = nullptr;
    }
}

void LevelObj::DelayedDestroyLevel() {
    GameManager* manager = GameManager::Instance();
    // Normal levels are left in place here; only timed and bonus runs remove their level.
    if (!manager || !(manager->isPlayMode || manager->isPlayBonus)) {
        return;
    }
    if (IsActiveAndEnabled()) {
        StartRoutine(DestroyNextFrame());
    }
}

engine::Routine LevelObj::DestroyNextFrame() {
    co_await engine::NextFrame();
    // Checked again after the wait, since the object may have been deactivated during that frame.
    if (Object().ActiveInHierarchy()) {
        GetWorld().Destroy(Object());
    }
}
