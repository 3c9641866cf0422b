// The game manager's operations: starting, ending, replaying, skipping and
// advancing level runs. The run fields live in GameManager.cpp.

#include <algorithm>
#include <memory>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/Constants.h"
#include "data/GameAnalytics.h"
#include "data/Helper.h"
#include "data/PlayerDataManager.h"
#include "data/StoredCounter.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/TweenSystem.h"
#include "level/GameManager.h"
#include "level/LevelController.h"
#include "level/LevelLoader.h"
#include "level/LevelManager.h"
#include "level/internal/GameFSM.h"
#include "level/internal/PopupOpener.h"

namespace {
constexpr float kSkinProgressStep = 0.2f;

int LastPassedLevel() {
    return StoredCounter::Read(LevelController::LAST_PASSED_LEVEL);
}

LevelController* Controller() {
    return LevelController::Instance();
}

bool IsChoosingLevel() {
    return Controller() && Controller()->isChoosingLevel;
}

void LoadNormalLevel(int n) {
    if (LevelController* controller = Controller()) {
        controller->StartLoadLevelGame(n);
    }
}

void LoadModeOrBonusLevel(int n, LevelType levelType) {
    if (LevelController* controller = Controller()) {
        controller->StartLoadLevelModeAndBonus(n, levelType);
    }
}
}  // namespace

// ---- frame hooks --------------------------------------------------------------

void GameManager::Start() {
    if (auto* tweens = GetWorld().GetSystem<engine::TweenSystem>()) {
        tweens->SetCapacity(kTweenCapacity, kSequenceCapacity);
    }
}

void GameManager::Update() {
    GameStateController().Update();
}

void GameManager::LateUpdate() {
    GameStateController().LateUpdate();
}

void GameManager::FixedUpdate() {
    CountDownClickDebounce(GetWorld().Time().FixedDeltaTime());
    GameStateController().FixedUpdate();
}

void GameManager::CountDownClickDebounce(float deltaTime) {
    if (canClick) {
        return;
    }
    repeatTime -= deltaTime;
    if (repeatTime <= 0.0f) {
        canClick = true;
        repeatTime = kClickRepeatTime;
    }
}

GameFSM& GameManager::GameStateController() {
    // Made on first use: the machine starts without a state either way.
    if (!gameStateController_) {
        gameStateController_ = std::make_unique<GameFSM>(this);
    }
    return *gameStateController_;
}

// ---- starting and ending a run ---------------------------------------------------

void GameManager::RegisterLevelManager(LevelManager* levelManager) {
    currentLevelManager.Reset(levelManager);
    GameStateController().ChangeState(GameState::LOBBY);
}

void GameManager::StartLevel() {
    startTime = static_cast<float>(GetWorld().Time().Time());
    if (PlayerDataManager* data = PlayerDataManager::Instance()) {
        data->SetCountDown(1);
    }
    GameStateController().ChangeState(GameState::IN_GAME);
}

void GameManager::DelayedEndgame(LevelResult result, float delayTime) {
    StartRoutine(DelayedEndgameRoutine(result, delayTime));
}

engine::Routine GameManager::DelayedEndgameRoutine(LevelResult result, float delayTime) {
    co_await engine::Wait(delayTime);
    EndLevel(result);
}

void GameManager::EndLevel(LevelResult result) {
    GameStateController().ChangeState(GameState::END_GAME);
    EventManager::EmitEvent(EventConstants::END_GAME);
    hasOne = false;
    if (result != LevelResult::Win) {
        return;
    }
    if (isPlayMode) {
        IncreaseLevelModeAndBonus(LevelType::Mode);
        return;
    }
    if (isPlayBonus) {
        if (PlayerDataManager* data = PlayerDataManager::Instance()) {
            data->SetCurrentLevelBonus(data->CurrentLevelBonus() + 1);
        }
        IncreaseLevelModeAndBonus(LevelType::Bonus);
        return;
    }
    if (!IsFrontierRun()) {
        return;
    }
    IncreaseLevel();
}

// Winning an earlier level again from the world map does not advance.
bool GameManager::IsFrontierRun() const {
    LevelController* controller = Controller();
    return !(controller && controller->isChoosingLevel && controller->LevelPicker != CurrentLevel());
}

void GameManager::ResetLevelState() {
    LevelManager* levelManager = currentLevelManager ? currentLevelManager.Get() : LevelManager::Instance();
    if (levelManager) {
        levelManager->ResetLevelState();
    } else {
        ResetRunFlags();
    }
}

// ---- counter advances (each one guarded by the store's advance latch) ------------

// A replay counts when it wins the level the player has not passed yet (lost,
// replayed, won): whichever button then leaves the win popup, the win stays
// counted. Only a replay of an already passed level leaves the counter.
void GameManager::IncreaseLevel() {
    EventManager::EmitEvent(EventConstants::INCREASE_REWARD_UNLOCK);
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data || (_isReplay && LastPassedLevel() != CurrentLevel())) {
        return;
    }
    data->AdvanceNormalLevel(TotalLevel());
}

void GameManager::IncreaseSkipLevel() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data) {
        return;
    }
    if (data->ScoreReward() < 1.0f && data->SubmitUnlockSkin() != 1) {
        data->SetScoreReward(data->ScoreReward() + kSkinProgressStep);
    }
    data->AdvanceNormalLevel(TotalLevel());
}

void GameManager::IncreaseLevelModeAndBonus(LevelType levelType) {
    if (PlayerDataManager* data = PlayerDataManager::Instance()) {
        data->AdvanceModeOrBonusLevel(levelType);
        if (levelType == LevelType::Mode) {
            StartTimedSeriesAgainWhenPassed(*data);
        }
    }
}

// Past the last timed level the counter comes back to the start of the
// series and the round goes up: the maze always has a real level to open.
void GameManager::StartTimedSeriesAgainWhenPassed(PlayerDataManager& data) {
    const int total = TotalLevelMode();
    const int counter = engine::PlayerPrefs::GetInt(Helper::DATA_LEVEL_MODE, 1);
    if (total <= 0 || counter <= total) {
        return;
    }
    data.SetLevelGameBonusAndMode((counter - 1) % total + 1, LevelType::Mode);
    engine::PlayerPrefs::SetInt(kTimedRoundKey, TimedRound() + 1);
}

void GameManager::IncreaseSkipLevelMode() {
    IncreaseLevelModeAndBonus(LevelType::Mode);
}

// ---- replays -------------------------------------------------------------------

// The win popup's replay: a timed or bonus level replays in its own series
// (as the lose popup's does), never as a normal level.
void GameManager::Replay() {
    if (isPlayMode || isPlayBonus) {
        hasOne = false;
        ReplayModeAndBonus(isPlayMode ? LevelType::Mode : LevelType::Bonus);
        return;
    }
    ResetLevelState();
    _isReplay = true;
    LevelLoader::ReloadLevel();
    StartLevel();
}

void GameManager::ReplayUIGamePlay() {
    ResetLevelState();
    LevelLoader::ReloadLevel();
    StartLevel();
}

void GameManager::ReplayModeAndBonus(LevelType levelType) {
    ResetLevelState();
    LevelLoader::ReloadLevelBonusAndMode(levelType);
    StartLevel();
}

// ---- next levels -----------------------------------------------------------------

void GameManager::NextLevel() {
    NextNormalLevel(1);
}

// Closes the new-item popup and the win popup under it.
void GameManager::NextLevelPopupUnlock() {
    NextNormalLevel(2);
}

void GameManager::NextNormalLevel(int screensToClose) {
    isPlayMode = false;
    isPlayBonus = false;
    if (!canClick) {
        return;
    }
    CloseTopScreens(screensToClose);
    canClick = false;
    ResetLevelState();
    ContinueWithNextNormalLevel();
}

// A run that did not advance the counter (a replay, a world-map run) is
// advanced here, as a skip.
void GameManager::ContinueWithNextNormalLevel() {
    if (LastPassedLevel() == CurrentLevel()) {
        IncreaseSkipLevel();
    }
    _isReplay = false;
    const int level = IsChoosingLevel() ? LastPassedLevel() + 1 : CurrentLevel();
    LoadNormalLevel(level);
    StartLevel();
}

void GameManager::NextLevelMode() {
    if (!canClick) {
        return;
    }
    CloseTopScreens(1);
    canClick = false;
    ResetLevelState();
    LoadModeOrBonusLevel(TimedLevelToPlay(), LevelType::Mode);
    StartLevel();
}

// ---- skips -------------------------------------------------------------------------

void GameManager::SkipLevel() {
    if (CurrentLevel() > TotalLevel()) {
        return;
    }
    ResetLevelState();
    int level = 0;
    if (IsChoosingLevel()) {
        if (LastPassedLevel() == CurrentLevel()) {
            IncreaseSkipLevel();
        }
        level = LastPassedLevel() + 1;
    } else {
        IncreaseSkipLevel();
        level = CurrentLevel();
    }
    LoadNormalLevel(level);
    StartLevel();
}

// The screens refuse a skip of the last timed level; past the series the
// counter goes on and the series has started again, so a skip there counts.
void GameManager::SkipLevelMode() {
    if (TotalLevelMode() <= 0) {
        return;
    }
    ResetLevelState();
    IncreaseSkipLevelMode();
    LoadModeOrBonusLevel(TimedLevelToPlay(), LevelType::Mode);
    StartLevel();
}

void GameManager::SkipLevelBonus() {
    isPlayMode = false;
    isPlayBonus = false;
    if (!canClick) {
        return;
    }
    canClick = false;
    if (PlayerDataManager* data = PlayerDataManager::Instance()) {
        data->SetCurrentLevelBonus(data->CurrentLevelBonus() + 1);
    }
    if (CurrentLevelBonus() < TotalLevelBonus()) {
        IncreaseLevelModeAndBonus(LevelType::Bonus);
    }
    CloseTopScreens(1);
    ResetLevelState();
    ContinueWithNextNormalLevel();
}

// ---- timed and bonus runs -------------------------------------------------------------

// The counter of a save from before the series started again can stand past
// the last level; that save plays the series from the first.
int GameManager::TimedLevelToPlay() const {
    const int counter = CurrentLevelMode();
    const int total = TotalLevelMode();
    if (total <= 0 || counter <= total) {
        return counter;
    }
    return (counter - 1) % total + 1;
}

// Such a save is in the next round already.
int GameManager::TimedRound() const {
    const int stored = std::max(1, engine::PlayerPrefs::GetInt(kTimedRoundKey, 1));
    return stored + (TotalLevelMode() > 0 && CurrentLevelMode() > TotalLevelMode() ? 1 : 0);
}

void GameManager::PlayLevelModeAndBonus(LevelType levelType) {
    GameStateController().ChangeState(GameState::LOBBY);
    ResetLevelState();
    if (levelType == LevelType::Bonus) {
        LoadModeOrBonusLevel(CurrentLevelBonus(), LevelType::Bonus);
    } else if (levelType == LevelType::Mode) {
        LoadModeOrBonusLevel(TimedLevelToPlay(), LevelType::Mode);
    }
    StartLevel();
}

// ---- analytics, pause and screens ---------------------------------------------------------

void GameManager::LogEventEndGame(LevelResult result) {
    const bool passed = result == LevelResult::Win;
    const bool restart = passed ? false : IsChoosingLevel();
    const int level = Controller() ? Controller()->currentLevelNumber : 0;
    GameAnalytics::LogLevelEnd(level, passed, durationEndGame, usingHint, restart);
    startTime = 0.0f;
    usingHint = 0;
    durationEndGame = 0.0f;
}

void GameManager::Pause() {
    GetWorld().Time().SetTimeScale(0.0f);
    GamePaused.Invoke();
}

void GameManager::Resume() {
    GetWorld().Time().SetTimeScale(1.0f);
    GameResumed.Invoke();
}

void GameManager::CloseTopScreens(int count) {
    PopupOpener::CloseTop(count);
}

// A scene without a level constraint plays the shipped content's counts.
int GameManager::TotalLevel() const {
    return levelConstraint ? levelConstraint->CountLevelGame() : Constants::TOTAL_GAME_LEVEL;
}

int GameManager::TotalLevelMode() const {
    return levelConstraint ? levelConstraint->CountLevelGameMode() : Constants::TOTAL_GAME_LEVEL_MODE;
}

int GameManager::TotalLevelBonus() const {
    return levelConstraint ? levelConstraint->CountLevelGameBonus() : Constants::TOTAL_GAME_LEVEL_BONUS;
}
