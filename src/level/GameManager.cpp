/*
 * Keeps one game manager reachable through Instance() and gives access to its stored counters and
 * run flags. Awake claims the slot and OnDestroy frees it; the counters are read from the store on
 * each call, while the flags are plain fields reset here.
 */
#include "level/GameManager.h"

#include "data/StoredCounter.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"

namespace {
// The stored level counters, read through the store on every access.
constexpr const char* kDataLevel = "data_level";
constexpr const char* kDataLevelMode = "data_level_mode";
constexpr const char* kDataLevelBonus = "data_level_bonus";
}  // namespace

GameManager*& GameManager::Slot() {
    static GameManager* instance = nullptr;
    return instance;
}

GameManager* GameManager::Instance() {
    return Slot();
}

void GameManager::Awake() {
    if (Slot() && Slot() != this) {
        // A second manager destroys itself and leaves the slot to the first.
        GetWorld().Destroy(Object());
        return;
    }
    Slot() = this;
    if (!Object().Parent()) {
        GetWorld().DontDestroyOnLoad(Object());
    }
}

void GameManager::OnDestroy() {
    // The check keeps a destroyed duplicate from emptying the slot the first one holds.
    if (Slot() == this) {
        Slot() = nullptr;
    }
}

int GameManager::CurrentLevel() const {
    return StoredCounter::Read(kDataLevel);
}

int GameManager::CurrentLevelMode() const {
    return StoredCounter::Read(kDataLevelMode);
}

int GameManager::CurrentLevelBonus() const {
    return StoredCounter::Read(kDataLevelBonus);
}

void GameManager::ResetRunFlags() {
    isWin = false;
    isLose = false;
    isEndGame = false;
    countDown = 1;
}

void GameManager::OnApplicationQuit() {
    isPlayMode = false;
    isPlayBonus = false;
    isOpenChest = false;
}
