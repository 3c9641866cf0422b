/*
 * Keeps the result of the current run and guards the way from a decided result to the game
 * manager. Awake claims the slot, Start resets the run and registers, and EndGame accepts one
 * result until the next reset.
 */
#include "level/LevelManager.h"

#include <string>

#include "engine/log/Log.h"
#include "level/GameManager.h"

engine::Ref<LevelManager>& LevelManager::Slot() {
    static engine::Ref<LevelManager> instance;
    return instance;
}

void LevelManager::Awake() {
    Slot().Reset(this);
}

void LevelManager::Start() {
    // The reset comes before registration, so the game manager receives a level manager whose
    // result is still undecided.
    SetUpLevelEnvironment();
    if (GameManager* manager = GameManager::Instance()) {
        manager->RegisterLevelManager(this);
    }
}

void LevelManager::SetUpLevelEnvironment() {
    ResetLevelState();
}

void LevelManager::ResetLevelState() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->ResetRunFlags();
    }
    Result = LevelResult::NotDecided;
}

void LevelManager::EndGame(LevelResult levelResult) {
    if (Result != LevelResult::NotDecided) {
        // The "$" marks stay in the text: log readers search for "$Win".
        engine::Log::Warning(std::string("Level has already ended with result $") + LevelResultName(Result) +
                             " but another request for result $" + LevelResultName(levelResult) +
                             " is still being sent!");
        return;
    }
    // Stored before the manager is called, so a further EndGame during that call is already
    // refused.
    Result = levelResult;
    if (GameManager* manager = GameManager::Instance()) {
        manager->DelayedEndgame(levelResult, 0.0f);
    }
}
