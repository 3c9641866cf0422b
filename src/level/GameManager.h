#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "level/LevelConstraint.h"

class Character;

// The game manager: a scene component that survives scene loads and holds
// the state of one level run. Gameplay reports a win or a loss only by
// writing these fields; the end-game listener polls them every frame.
//
// The fields are public on purpose: every part of the game reads and writes
// them directly, through Instance().
class GameManager : public engine::Component {
public:
    // Null when there is none; a call on a missing manager does nothing at the call site.
    static GameManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    // Stored counters (the player data store, read on every access).
    int CurrentLevel() const;       // the next normal level to play
    int CurrentLevelMode() const;   // the timed level counter
    int CurrentLevelBonus() const;  // the bonus level to load

    // The run-field half of the level reset: the level manager also puts its
    // result back to NotDecided.
    void ResetRunFlags();
    // The app calls this as it quits: the kind of run and the chest are not kept.
    void OnApplicationQuit();

    // ---- run fields ---------------------------------------------------------
    bool isWin = false;
    bool isLose = false;
    bool isEndGame = false;        // once set, the HUD refuses skip, replay and home
    int countDown = 1;             // result latch: 1 until the end-game listener takes the result
    bool isPlayMode = false;       // a timed level is running
    bool isPlayBonus = false;      // a bonus level is running
    int coinBonus = 0;             // coins picked up in this level
    bool hasOne = false;           // the timed-level clock has reported its time-out
    engine::Ref<Character> character;  // the character being drawn; empty when none
    int usingHint = 0;
    float startTime = 0.0f;        // game-clock seconds at the run's start
    float durationEndGame = 0.0f;  // seconds since the run started
    bool isOpenChest = false;      // the chest or gift of the level was picked up
    engine::Ref<LevelConstraint> levelConstraint;

    // ---- operations: start, end, replay, skip and next --------------------
    // (the level flow adds them here)

private:
    static GameManager*& Slot();
};
