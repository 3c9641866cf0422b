/*
 * Turns a level number into a running level along one of two paths. Normal levels go to the asset
 * spawner at once, while timed and bonus levels are requested from the resource store and
 * instantiated when the request finishes. Both paths store the number before emitting the caption
 * event. Normal starts outside the world map then go through the offers, which use flags in the
 * player data store to avoid opening twice for the same level. The instance slot and the store
 * slot are static and shared by the static entry points.
 */
#include "level/LevelController.h"

#include <string>

#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/GameAnalytics.h"
#include "data/Helper.h"
#include "data/PlayerDataManager.h"
#include "engine/assets/ResourceStore.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "level/GameManager.h"
#include "level/internal/GameFSM.h"
#include "level/internal/PopupOpener.h"
#include "services/spawn/AssetSpawner.h"
#include "uiframework/UIManagerStack.h"

namespace {
constexpr const char* kFromHome = "home";
constexpr const char* kFromWorldMap = "worldmap";

engine::ResourceStore*& StoreSlot() {
    static engine::ResourceStore* store = nullptr;
    return store;
}

// Types other than Mode get the bonus prefix, so the caller has to filter the type first. Bonus
// level 4 becomes the bonus prefix followed by "4".
std::string LevelPath(int n, LevelType levelType) {
    std::string_view prefix =
        levelType == LevelType::Mode ? Helper::PATH_LEVEL_MODE : Helper::PATH_LEVEL_BONUS;
    return std::string(prefix) + std::to_string(n);
}

}  // namespace

engine::Ref<LevelController>& LevelController::Slot() {
    static engine::Ref<LevelController> instance;
    return instance;
}

LevelController* LevelController::Instance() {
    return Slot().Get();
}

void LevelController::SetResourceStore(engine::ResourceStore* resources) {
    StoreSlot() = resources;
}

engine::ResourceStore* LevelController::Resources() {
    return StoreSlot();
}

void LevelController::Awake() {
    SeedStoredCounters();
    if (Instance() && Instance() != this) {
        // The return keeps the duplicate from taking over the slot and the first-launch hook
        // below.
        GetWorld().Destroy(Object());
        return;
    }
    Slot().Reset(this);
    UIManagerStack::SetFirstLaunchPlay(&LevelController::PlayFirstLaunch);
}

void LevelController::OnDestroy() {
    // A duplicate is destroyed too, and it must not clear the slot or the hook that belong to the
    // live controller.
    if (Instance() == this) {
        Slot().Reset();
        UIManagerStack::SetFirstLaunchPlay({});
    }
}

// The very first launch skips the home screen and plays the stored level.
void LevelController::PlayFirstLaunch() {
    // With the flag cleared, StartGamePlay takes the stored level instead of LevelPicker.
    if (LevelController* controller = Instance()) {
        controller->isChoosingLevel = false;
    }
    StartGamePlay();
}

void LevelController::StartGamePlay() {
    // The state changes before any load begins, and it changes even when there is no controller to
    // load a level.
    if (GameManager* manager = GameManager::Instance()) {
        manager->GameStateController().ChangeState(GameState::LOBBY);
    }
    LevelController* controller = Instance();
    if (!controller) {
        return;
    }
    if (controller->isChoosingLevel) {
        controller->StartLoadLevelGame(controller->LevelPicker);
    } else {
        controller->LoadHighestLevel();
    }
}

// Level numbers start at 1, so a counter still at 0 is raised to 1, while a stored 7 stays 7.
// Without a data store nothing is seeded.
void LevelController::SeedStoredCounters() {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data) {
        return;
    }
    if (data->GetDataLevelGame() == 0) {
        data->SetLevelGame(1);
    }
    if (data->GetDataLevelGameMode() == 0) {
        data->SetLevelGameBonusAndMode(1, LevelType::Mode);
    }
    if (data->GetDataLevelGameBonus() == 0) {
        data->SetLevelGameBonusAndMode(1, LevelType::Bonus);
    }
    if (data->CurrentLevelBonus() == 0) {
        data->SetCurrentLevelBonus(1);
    }
}

// ---- normal levels -------------------------------------------------------------

void LevelController::LoadLevel(int n) {
    StartLoadLevelGame(n);
}

void LevelController::StartLoadLevelGame(int n) {
    StartRoutine(LoadLevelGame(n));
}

engine::Routine LevelController::LoadLevelGame(int n) {
    SpawnNormalLevel(n);
    // Set before the event, so a listener that asks for the current level number gets n and not
    // the previous level.
    currentLevelNumber = n;
    EventManager::EmitEvent(EventConstants::CHANGE_TEXT_LEVEL);
    LogNormalLevelStart(n);
    engine::PlayerPrefs::SetInt(LAST_PASSED_LEVEL, n);
    // Nothing follows this wait; it makes the function a coroutine that StartRoutine can run.
    co_await engine::NextFrame();
}

void LevelController::SpawnNormalLevel(int n) {
    if (AssetSpawner* spawner = AssetSpawner::Instance()) {
        spawner->Spawn(n, GetTransform());
    }
}

// A level picked on the world map is only logged. The early return keeps the skin, toilet and
// rating popups out of such runs.
void LevelController::LogNormalLevelStart(int n) {
    if (isChoosingLevel) {
        GameAnalytics::LogLevelStart(n, kFromWorldMap, false);
        return;
    }
    GameAnalytics::LogLevelStart(n, kFromHome, false);
    RandomShowPopupChooseSkinAndToilet(n);
    OpenUiRate(n);
}

// The game manager's level takes precedence; the stored counter is used only without a manager,
// and 0 means neither exists.
int LevelController::GetHighestLevel() const {
    if (GameManager* manager = GameManager::Instance()) {
        return manager->CurrentLevel();
    }
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data ? data->GetDataLevelGame() : 0;
}

void LevelController::LoadHighestLevel() {
    StartLoadLevelGame(GetHighestLevel());
}

// Stands apart from the other loads: currentLevel, currentLevelNumber and the caption event are
// left alone.
void LevelController::LoadSpecificLevel(int n) {
    engine::ResourceStore* resources = Resources();
    const std::string path = std::string(Helper::PATH_LEVEL) + std::to_string(n);
    auto level = resources ? resources->Load(path) : nullptr;
    if (!level) {
        engine::Log::Error("Level not found: " + path);
        return;
    }
    level->Instantiate(GetWorld());
}

// ---- timed and bonus levels ------------------------------------------------------

void LevelController::LoadLevelModeAndBonus(int n, LevelType levelType) {
    StartLoadLevelModeAndBonus(n, levelType);
}

void LevelController::StartLoadLevelModeAndBonus(int n, LevelType levelType) {
    // Drops the number left by an earlier straight start, so the caption follows the stored bonus
    // counter again.
    straightBonusNumber = 0;
    StartRoutine(LoadLevelModeAndBonusAsync(n, levelType));
}

void LevelController::StartLoadLevelStraight(int n, LevelType levelType) {
    // A timed level stores 0 here, because ShownBonusNumber takes any positive value as a bonus
    // level's own number.
    straightBonusNumber = levelType == LevelType::Bonus ? n : 0;
    StartRoutine(LoadLevelModeAndBonusAsync(n, levelType));
}

int LevelController::ShownBonusNumber() const {
    if (straightBonusNumber > 0)
        return straightBonusNumber;
    PlayerDataManager* data = PlayerDataManager::Instance();
    return data ? data->CurrentLevelBonus() : 0;
}

engine::Routine LevelController::LoadLevelModeAndBonusAsync(int n, LevelType levelType) {
    // Must come before LevelPath, which would give other types a bonus path.
    if (levelType != LevelType::Mode && levelType != LevelType::Bonus) {
        co_return;
    }
    const std::string path = LevelPath(n, levelType);
    engine::ResourceStore* resources = Resources();
    if (!resources) {
        engine::Log::Error("Level not found: " + path + " (no resource store is installed)");
        co_return;
    }
    std::shared_ptr<engine::ResourceRequest> request = resources->LoadAsync(path);
    // A later load may replace this member while the wait below is still running, so the routine
    // goes on with its local pointer.
    _newLevel = request;
    // The frame keeps the request alive; the wait only looks at it.
    const engine::ResourceRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->IsDone(); });
    // On failure the routine ends here, and currentLevel, currentLevelNumber and the caption keep
    // their earlier values.
    if (!request->Succeeded()) {
        engine::Log::Error("Level not found: " + path);
        co_return;
    }
    loadedLevel = request->Asset();
    InstantiateLoadedLevel(n);
}

// Needs loadedLevel to be set. It points currentLevel at the new object but does not destroy the
// previous one.
void LevelController::InstantiateLoadedLevel(int n) {
    currentLevel.Reset(&loadedLevel->Instantiate(GetWorld()));
    currentLevelNumber = n;
    EventManager::EmitEvent(EventConstants::CHANGE_TEXT_LEVEL);
}

// ---- offers on normal levels -------------------------------------------------------

bool LevelController::IsInSequence(int n) {
    // For 8, (8 - 3) % 5 is 0, so it matches; 7 leaves 4 and does not. The lower bound is needed
    // because -2 would also leave 0.
    return n > 2 && (n - 3) % 5 == 0;
}

void LevelController::RandomShowPopupChooseSkinAndToilet(int n) {
    // Level 3 starts with the skin offer whatever the stored index says.
    if (n == 3) {
        OpenUiChooseSkin(n);
        return;
    }
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data) {
        return;
    }
    // The index says whose turn it is, and each popup that opens passes the turn on. Skin at level
    // 3 sets it to 1, toilet at level 8 sets it back to 0, and skin follows at level 13.
    switch (data->GetIndexShowChooseSkinOrToilet()) {
        case 0:
            OpenUiChooseSkin(n);
            break;
        case 1:
            OpenUiChooseToilet(n);
            break;
        default:
            break;
    }
}

void LevelController::OpenUiChooseSkin(int n) {
    OpenUiChooseSkin(n, 0);
}

void LevelController::OpenUiChooseToilet(int n) {
    OpenUiChooseToilet(n, 0);
}

void LevelController::OpenUiChooseSkin(int n, int handOvers) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data) {
        return;
    }
    // A finished skin sequence passes the level to the toilet offer. If that is finished too, it
    // gets handOvers 1 and returns without calling back.
    if (data->SubmitUnlockSkin() == 1) {
        if (handOvers == 0) {
            OpenUiChooseToilet(n, handOvers + 1);
        }
        return;
    }
    // The flag stops a replay of level 3 from opening the popup again. It is cleared by a later
    // level outside the sequence on which this offer has its turn, such as 9, so that 13 can open
    // it.
    if (IsInSequence(n) && data->IsOpenUIChooseSkinInGame() == 0) {
        PopupOpener::OpenDialogWithMrec(kPopupChooseUnlockSkinTemplate);
        data->SetIsOpenUIChooseSkinInGame(1);
        data->SetIndexShowChooseSkinOrToilet(1);
    } else if (!IsInSequence(n) && data->IsOpenUIChooseSkinInGame() == 1) {
        data->SetIsOpenUIChooseSkinInGame(0);
    }
}

void LevelController::OpenUiChooseToilet(int n, int handOvers) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data) {
        return;
    }
    if (data->SubmitChooseToilet() == 1) {
        if (handOvers == 0) {
            OpenUiChooseSkin(n, handOvers + 1);
        }
        return;
    }
    // Mirrors the skin offer with its own flag: opening at level 8 sets it to 1, and a toilet turn
    // outside the sequence clears it.
    if (IsInSequence(n) && data->IsOpenUIChooseToilet() == 0) {
        PopupOpener::OpenDialogWithMrec(kPopupChooseToiletTemplate);
        data->SetIsOpenUIChooseToilet(1);
        data->SetIndexShowChooseSkinOrToilet(0);
    } else if (!IsInSequence(n) && data->IsOpenUIChooseToilet() == 1) {
        data->SetIsOpenUIChooseToilet(0);
    }
}

void LevelController::OpenUiRate(int n) {
    PlayerDataManager* data = PlayerDataManager::Instance();
    if (!data || data->SubmitRate() == 1) {
        return;
    }
    // Level 5 opens the popup and sets the flag, a replay of 5 stays quiet, 6 clears the flag and
    // 10 opens it again.
    const bool multipleOfFive = n % 5 == 0;
    if (multipleOfFive && data->IsOpenUIRate() == 0) {
        PopupOpener::OpenDialog(kStarsPopupTemplate);
        data->SetIsOpenUIRate(1);
    } else if (!multipleOfFive && data->IsOpenUIRate() == 1) {
        data->SetIsOpenUIRate(0);
    }
}
