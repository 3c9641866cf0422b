/*
 * Builds the level flow objects in dependency order and returns the game manager. Objects that
 * need settings are created under construction, filled in and only then finished. The two stores
 * are passed on as plain pointers, so the caller has to keep them alive while levels can load.
 */
#include "level/LevelFlowScene.h"

#include "data/PlayerDataManager.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/World.h"
#include "level/GameManager.h"
#include "level/LevelConstraint.h"
#include "level/LevelController.h"
#include "level/internal/EndGameListener.h"
#include "services/spawn/AssetSpawner.h"

// Each is a root object, made in this order: the controller seeds the
// counters through the data store, so the store must be awake first.
GameManager& LevelFlowScene::Build(engine::World& world, const Config& config) {
    world.CreateObject("PlayerDataManager").AddComponent<PlayerDataManager>();

    engine::GameObject& managerObject = world.CreateObjectUnderConstruction("GameManager");
    auto& counts = managerObject.AddComponent<LevelConstraint>();
    counts._totalLevel = config.totalLevel;
    counts._totalLevelMode = config.totalLevelMode;
    counts._totalLevelBonus = config.totalLevelBonus;
    GameManager& manager = managerObject.AddComponent<GameManager>();
    // The counts and this link are in place before construction finishes, so the finished manager
    // already has its constraint.
    manager.levelConstraint.Reset(&counts);
    world.FinishConstruction(managerObject);

    engine::GameObject& spawner = world.CreateObjectUnderConstruction("AssetSpawner");
    spawner.AddComponent<AssetSpawner>().SetStore(config.addressables);
    world.FinishConstruction(spawner);

    // Installed before the controller exists, so its first timed or bonus load can find the store.
    // The pointer is static and stays set until another call replaces it.
    LevelController::SetResourceStore(config.resources);
    world.CreateObject("LevelController").AddComponent<LevelController>();
    world.CreateObject("EndGameListener").AddComponent<EndGameListener>();
    return manager;
}
