#pragma once

#include <memory>

#include "data/GameEnums.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UiEvent.h"
#include "level/LevelConstraint.h"

class Character;
class GameFSM;
class LevelManager;
class PlayerDataManager;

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
    // The timed level the next timed run plays: the counter, or once every
    // timed level is passed, the series again from the first.
    int TimedLevelToPlay() const;
    // 1 on the first pass through the timed levels, 2 on the second, ...
    int TimedRound() const;
    static constexpr const char* kTimedRoundKey = "maze_round";

    // The run-field half of the level reset: the level manager also puts its
    // result back to NotDecided.
    void ResetRunFlags();
    // The app calls this as it quits: the kind of run and the chest are not kept.
    void OnApplicationQuit();

    // ---- run fields ---------------------------------------------------------
    bool isWin = false;
    bool isLose = false;
    bool isEndGame = false;            // once set, the HUD refuses skip, replay and home
    int countDown = 1;                 // result latch: 1 until the end-game listener takes the result
    bool isPlayMode = false;           // a timed level is running
    bool isPlayBonus = false;          // a bonus level is running
    int coinBonus = 0;                 // coins picked up in this level
    bool hasOne = false;               // the timed-level clock has reported its time-out
    engine::Ref<Character> character;  // the character being drawn; empty when none
    int usingHint = 0;
    float startTime = 0.0f;        // game-clock seconds at the run's start
    float durationEndGame = 0.0f;  // seconds since the run started
    bool isOpenChest = false;      // the chest or gift of the level was picked up
    engine::Ref<LevelConstraint> levelConstraint;

    // ---- operations: start, end, replay, skip and next --------------------
    // (the level flow adds them here)
    // Declared here, defined in GameManagerFlow.cpp.
    static constexpr float kClickRepeatTime = 5.0f;  // seconds of game time between two next/skip presses
    // The game's room for tweens and sequences at once, set at start-up
    // (the session, then Start); the one place these numbers live.
    static constexpr int kTweenCapacity = 200;
    static constexpr int kSequenceCapacity = 125;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

    // The level manager's start step: registers it and starts a run.
    void RegisterLevelManager(LevelManager* levelManager);
    LevelManager* CurrentLevelManager() const { return currentLevelManager.Get(); }
    // Stamps the start time, re-arms the advance latch and enters IN_GAME.
    void StartLevel();
    // The decided result: END_GAME (result popup), "endGame", then the counters.
    void EndLevel(LevelResult result);
    void EndGamePlay(LevelResult result) { EndLevel(result); }
    // EndLevel after `delayTime` seconds of game time; 0 still waits a frame.
    void DelayedEndgame(LevelResult result, float delayTime = 0.0f);

    void IncreaseLevel();
    void IncreaseSkipLevel();
    void IncreaseLevelModeAndBonus(LevelType levelType);
    void IncreaseSkipLevelMode();

    void Replay();
    void ReplayUIGamePlay();
    void ReplayModeAndBonus(LevelType levelType);
    void ReplayUIGamePlayModeAndBonus(LevelType levelType) { ReplayModeAndBonus(levelType); }
    void NextLevel();
    void NextLevelPopupUnlock();
    void NextLevelMode();
    void SkipLevel();
    void SkipLevelMode();
    void SkipLevelBonus();
    // The caller sets isPlayMode or isPlayBonus first.
    void PlayLevelModeAndBonus(LevelType levelType);

    // Reports the level end, then clears the run's clock and hint count.
    void LogEventEndGame(LevelResult result);
    void Pause();
    void Resume();

    GameFSM& GameStateController();
    bool IsReplay() const { return _isReplay; }
    bool CanClick() const { return canClick; }

    engine::UiEvent<> GamePaused;
    engine::UiEvent<> GameResumed;

private:
    void ResetLevelState();
    void NextNormalLevel(int screensToClose);
    void ContinueWithNextNormalLevel();
    void CloseTopScreens(int count);
    bool IsFrontierRun() const;
    void StartTimedSeriesAgainWhenPassed(PlayerDataManager& data);
    int TotalLevel() const;
    int TotalLevelMode() const;
    int TotalLevelBonus() const;
    void CountDownClickDebounce(float deltaTime);
    engine::Routine DelayedEndgameRoutine(LevelResult result, float delayTime);

    std::shared_ptr<GameFSM> gameStateController_;  // shared: the header need not see GameFSM
    engine::Ref<LevelManager> currentLevelManager;
    bool _isReplay = false;
    bool canClick = true;
    float repeatTime = kClickRepeatTime;

private:
    static GameManager*& Slot();
};
