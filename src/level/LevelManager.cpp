#include "level/LevelManager.h"

#include <string>

#include "engine/log/Log.h"
#include "level/GameManager.h"

namespace {
std::string ResultName(LevelResult result) {
    switch (result) {
        case LevelResult::Win:
            return "Win";
        case LevelResult::Lose:
            return "Lose";
        case LevelResult::NotDecided:
            break;
    }
    return "NotDecided";
}
}  // namespace

engine::Ref<LevelManager>& LevelManager::Slot() {
    static engine::Ref<LevelManager> instance;
    return instance;
}

void LevelManager::Awake() {
    Slot().Reset(this);
}

void LevelManager::Start() {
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
        engine::Log::Warning("Level has already ended with result $" + ResultName(Result) +
                             " but another request for result $" + ResultName(levelResult) +
                             " is still being sent!");
        return;
    }
    Result = levelResult;
    if (GameManager* manager = GameManager::Instance()) {
        manager->DelayedEndgame(levelResult, 0.0f);
    }
}
