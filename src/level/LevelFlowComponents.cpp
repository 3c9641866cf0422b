#include "level/LevelFlowComponents.h"

#include "engine/runtime/ComponentRegistry.h"
#include "level/CameraController.h"
#include "level/EndGameListener.h"
#include "level/LevelController.h"

void RegisterLevelFlowComponents(engine::ComponentRegistry& registry) {
    // Its numbers and flags are run state, set by the flow, not authored.
    registry.Register<LevelController>("LevelController");
    registry.Register<EndGameListener>("EndGameListener")
        .Field("showInterWin", &EndGameListener::showInterWin)
        .Field("showInterLose", &EndGameListener::showInterLose);
    registry.Register<CameraController>("CameraController").Field("_camera", &CameraController::_camera);
}
