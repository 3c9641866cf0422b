#pragma once

// A headless game with the whole level flow: the gameplay fixture's world,
// plus the player data store, game manager, asset spawner, level
// controller, end-game listener and a screen stack whose screens are
// placeholders (tests/fixtures/level). Gameplay reports a result the way
// characters and hazards do, by writing the run flags.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "KorbaltFoundation/ads/BaseShowInterstitialController.h"
#include "KorbaltFoundation/base/KBTClock.h"
#include "core/EventConstants.h"
#include "core/EventManager.h"
#include "data/PlayerDataManager.h"
#include "engine/assets/AddressableStore.h"
#include "engine/assets/AssetsSystem.h"
#include "engine/assets/ResourceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameTestRegistry.h"
#include "gameplay/GameplayFixture.h"
#include "level/GameManager.h"
#include "level/LevelController.h"
#include "level/LevelFlowScene.h"
#include "level/LevelLoader.h"
#include "level/LevelManager.h"
#include "level/internal/EndGameListener.h"
#include "level/internal/GameFSM.h"
#include "uiframework/UIManager.h"
#include "uiframework/UIManagerStack.h"

// The level content of these tests; a base of the fixture so it outlives the world.
struct LevelFlowContent {
    static std::vector<std::string> Catalog() {
        // Entry 0 stands for the celebration effect; entries 1..90 are the normal levels.
        return std::vector<std::string>(91, "Level/Plain");
    }
    engine::ResourceStore levels{
        std::filesystem::path(LOOLINE_CONTENT_DIR).parent_path() / "tests" / "fixtures" / "level",
        GameTestRegistry()};
    engine::AddressableStore addressables{levels, Catalog()};
};

class LevelFlowFixture : public LevelFlowContent, public GameplayFixture {
protected:
    using Interstitial = KorbaltFoundation::Ads::Impl::BaseShowInterstitialController;

    static constexpr int kWinPopup = 5;
    static constexpr int kLosePopup = 6;
    static constexpr int kChooseToilet = 10;
    static constexpr int kRate = 11;
    static constexpr int kChooseSkin = 16;
    static constexpr std::int64_t kWallClockMs = 1'800'000'000'500;

    LevelFlowFixture() {
        levels.SetWaitForLoads(true);
        world.AddSystem<engine::AssetsSystem>(levels);
        // The advert pacing reads whole wall-clock seconds: a run that crossed
        // a second boundary would find an advert "just shown" due again.
        KorbaltFoundation::KBTClock::SetSource([] { return kWallClockMs; });
        Interstitial::SetLastShown(0);
        engine::PlayerPrefs::SetInt("is_first_in_game", 0);
        manager = &LevelFlowScene::Build(world, {&addressables, &levels});
        levels.Load("UI/Root")->Instantiate(world);
        // What the gameplay screen's caption shows: the displayed bonus
        // counter in a bonus run, else the level last loaded.
        LevelLoader::SetCaptionSource([this] {
            int number =
                manager->isPlayBonus ? Controller().ShownBonusNumber() : Controller().currentLevelNumber;
            return "关卡 " + std::to_string(number);
        });
        EventManager::StartListening(EventConstants::INCREASE_REWARD_UNLOCK,
                                     EventCallback(this, [this] { ++rewardUnlocks; }));
    }
    ~LevelFlowFixture() override {
        LevelLoader::SetCaptionSource({});
        LevelController::SetResourceStore(nullptr);
        Interstitial::SetLastShown(0);
        KorbaltFoundation::KBTClock::SetSource({});
    }

    // The first frame: the level manager registers and the first run starts.
    void Begin() { RunFrames(1); }

    PlayerDataManager& Data() { return *PlayerDataManager::Instance(); }
    LevelController& Controller() { return *LevelController::Instance(); }
    UIManagerStack& Stack() { return *UIManagerStack::Instance(); }
    int StoredLevel() { return Data().GetDataLevelGame(); }
    int LastPassed() { return engine::PlayerPrefs::GetInt(LevelController::LAST_PASSED_LEVEL); }

    // Every menu opens the gameplay screen before it starts a run.
    void OpenGameplay() {
        if (!UIManager::Instance()->IsGamePlayActive())
            UIManager::Instance()->OpenUIGamePlay();
    }
    // The home screen's play button with the stored level `n`.
    void PlayFromHome(int n) {
        OpenGameplay();
        engine::PlayerPrefs::SetInt("data_level", n);
        Controller().isChoosingLevel = false;
        LevelLoader::StartGamePlay();
        RunFrames(3);
    }
    // A world-map level button.
    void PlayFromWorldMap(int n) {
        OpenGameplay();
        Controller().isChoosingLevel = true;
        Controller().LevelPicker = n;
        LevelLoader::StartGamePlay();
        RunFrames(3);
    }
    // As the maze button and the offers do: over the gameplay screen, which a
    // level object needs shown to remove itself at the end of its run.
    void PlayModeOrBonus(LevelType type) {
        OpenGameplay();
        if (!UIManager::Instance()->IsGamePlayActive()) {
            UIManager::Instance()->OpenUIGamePlay();
        }
        (type == LevelType::Bonus ? manager->isPlayBonus : manager->isPlayMode) = true;
        manager->PlayLevelModeAndBonus(type);
        RunFrames(3);
    }

    // What a character does on arrival, and a hazard on contact.
    void ReportWin() { manager->isWin = manager->isEndGame = true; }
    void ReportLose() { manager->isLose = manager->isEndGame = true; }
    // Reports and runs past the end of the level (1.5 s and a frame, with margin).
    void WinRun() {
        ReportWin();
        RunFor(2.0);
    }
    void LoseRun() {
        ReportLose();
        RunFor(2.0);
    }
    // The press of a popup button comes after the popup's 5 s debounce has run out.
    void WaitOutDebounce() { RunFor(GameManager::kClickRepeatTime + 0.1); }

    GameState State() { return manager->GameStateController().CurrentGameState; }
    bool IsOnTop(int templateNumber) {
        UIGameCtrl<>* screen = Stack().ScreenFrom(templateNumber);
        return screen && Stack().Top() == screen;
    }
    int TimesOnStack(int templateNumber) {
        UIGameCtrl<>* screen = Stack().ScreenFrom(templateNumber);
        int count = 0;
        for (UIGameCtrl<>* open : Stack().MenuStack()) count += screen && open == screen ? 1 : 0;
        return count;
    }

    GameManager* manager = nullptr;
    int rewardUnlocks = 0;
};
