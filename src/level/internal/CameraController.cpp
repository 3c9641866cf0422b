/*
 * Awake claims a shared slot for the first holder and destroys the object of any later one, so a
 * reloaded scene adds no second camera.
 */
#include "level/internal/CameraController.h"

#include "engine/runtime/World.h"

engine::Ref<CameraController>& CameraController::Slot() {
    static engine::Ref<CameraController> instance;
    return instance;
}

CameraController* CameraController::Instance() {
    return Slot().Get();
}

void CameraController::Awake() {
    if (Instance() && Instance() != this) {
        GetWorld().Destroy(Object());
        return;
    }
    Slot().Reset(this);
    if (!Object().Parent()) {
        GetWorld().DontDestroyOnLoad(Object());
    }
}

void CameraController::OnDestroy() {
    // A destroyed duplicate comes through here too and must not clear the survivor's slot.
    if (Instance() == this) {
        Slot().Reset();
    }
}
