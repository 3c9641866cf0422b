#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

class Character;

// The component at the root of every level: the level's characters in their
// authored order, the time limit of a timed level, the run's duration, the
// result latch, and the removal of timed and bonus levels when the run ends.
//
// The character list names a gameplay type, so it is registered for
// templates with the gameplay components (RegisterGameplayComponents).
class LevelObj : public engine::Component {
public:
    // The current level object; null when none.
    static LevelObj* Instance();
    static void SetInstance(LevelObj* level);

    int CountPlayer() const { return static_cast<int>(characterList.size()); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // "endGame": a timed or bonus level removes itself one frame later.
    void DelayedDestroyLevel();

    std::vector<engine::Ref<Character>> characterList;
    float timeLevelMode = 0.0f;  // seconds a timed level may last

private:
    static engine::Ref<LevelObj>& Slot();
    engine::Routine DestroyNextFrame();
};
