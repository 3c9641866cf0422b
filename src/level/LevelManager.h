#pragma once

#include "data/GameEnums.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

// Records the result of a level run exactly once and hands it to the game
// manager one frame later. One level manager lives in the gameplay scene;
// the concrete one is the end-game listener.
class LevelManager : public engine::Component {
public:
    // The level manager made last; null once it is gone (a freed manager is
    // never handed out).
    static LevelManager* Instance() { return Slot().Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override {}

    virtual void SetUpLevelEnvironment();
    // The level reset of the run fields, then the result back to NotDecided.
    virtual void ResetLevelState();
    virtual void StartLevel() = 0;
    // The first result of a run stands; a later one is refused with a warning.
    virtual void EndGame(LevelResult levelResult);

    LevelResult Result = LevelResult::NotDecided;

private:
    static engine::Ref<LevelManager>& Slot();
};
