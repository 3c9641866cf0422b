#include "level/internal/LevelFlowComponents.h"

#include "engine/runtime/ComponentRegistry.h"
#include "level/LevelController.h"
#include "level/internal/CameraController.h"
#include "level/internal/EndGameListener.h"

void RegisterLevelFlowComponents(engine::ComponentRegistry& registry) {
    // Its numbers and flags are run state, set by the flow, not authored.
    registry.Register<LevelController>("LevelController");
    registry.Register<EndGameListener>("EndGameListener")
        .Field("showInterWin", &EndGameListener::showInterWin)
        .Field("showInterLose", &EndGameListener::showInterLose);
    registry.Register<CameraController>("CameraController").Field("_camera", &CameraController::_camera);
}
