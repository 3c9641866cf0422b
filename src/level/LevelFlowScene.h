#pragma once

class GameManager;

namespace engine {
class AddressableStore;
class ResourceStore;
class World;
}  // namespace engine

// The objects the level flow needs in a gameplay scene, built in code for
// headless runs and tests (the windowed game authors the same in its
// scene): the player data store, the game manager with its level counts,
// the asset spawner, the level controller and the end-game listener.
class LevelFlowScene {
public:
    struct Config {
        engine::AddressableStore* addressables = nullptr;  // normal levels; not owned
        engine::ResourceStore* resources = nullptr;        // timed and bonus levels; not owned
        int totalLevel = 90;
        int totalLevelMode = 10;
        int totalLevelBonus = 12;
    };

    LevelFlowScene() = delete;

    // Returns the game manager. The level manager
    // registers with the game manager in the next frame, which starts the
    // first run (LOBBY, then IN_GAME) without loading a level.
    static GameManager& Build(engine::World& world, const Config& config);
};
