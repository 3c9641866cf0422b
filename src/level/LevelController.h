#pragma once

#include <memory>
#include <string_view>

#include "data/GameEnums.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {
class GameObject;
class ResourceRequest;
class ResourceStore;
class Template;
}  // namespace engine

// Puts levels into the scene: normal levels through the asset spawner,
// timed and bonus levels from the resource store. Records the number of the
// level last loaded, announces it ("changeTextLevel"), logs the level start
// and, on normal levels, offers the skin or toilet choice and the rating.
//
// Singleton: the first controller is Instance; a later one destroys itself
// (after seeding the stored counters, which only touches counters at 0).
class LevelController : public engine::Component {
public:
    static constexpr int kPopupChooseToiletTemplate = 10;
    static constexpr int kStarsPopupTemplate = 11;
    static constexpr int kPopupChooseUnlockSkinTemplate = 16;
    // Storage key of the number of the normal level most recently loaded;
    // written here and read by the game manager directly, not through the
    // player data store.
    static constexpr std::string_view LAST_PASSED_LEVEL = "LastPassedLevel";

    static LevelController* Instance();
    // Timed and bonus levels come from this store (not owned; the app keeps
    // it alive while the controller lives). Without one they are not found.
    static void SetResourceStore(engine::ResourceStore* resources);
    static engine::ResourceStore* Resources();

    void Awake() override;
    void OnDestroy() override;

    // Back to the lobby state, then the level picked on the world map or
    // else the stored one. The menus come here through LevelLoader.
    static void StartGamePlay();

    void LoadLevel(int n);
    void LoadLevelModeAndBonus(int n, LevelType levelType);
    // Does all its work before the call that starts it returns.
    engine::Routine LoadLevelGame(int n);
    engine::Routine LoadLevelModeAndBonusAsync(int n, LevelType levelType);
    void StartLoadLevelGame(int n);
    void StartLoadLevelModeAndBonus(int n, LevelType levelType);
    // Loads level n off the stored counters (the command line's --level): a
    // bonus level started so shows its own number, as it would when reached
    // in turn, not the displayed bonus counter of another level.
    void StartLoadLevelStraight(int n, LevelType levelType);
    // The number a bonus level's caption shows.
    int ShownBonusNumber() const;

    int GetCurrentLevelNumber() const { return currentLevelNumber; }
    int GetHighestLevel() const;
    void LoadHighestLevel();
    // A direct synchronous load of "Level/Level_<n>"; no flow of the game uses it.
    void LoadSpecificLevel(int n);

    void OpenUiRate(int n);
    void RandomShowPopupChooseSkinAndToilet(int n);
    void OpenUiChooseSkin(int n);
    void OpenUiChooseToilet(int n);
    // Levels 3, 8, 13, 18, ...
    static bool IsInSequence(int n);

    int currentLevelNumber = 0;
    bool isChoosingLevel = false;  // the run was started from the world map
    int LevelPicker = 0;           // the level picked on the world map
    std::shared_ptr<engine::ResourceRequest> _newLevel;
    std::shared_ptr<const engine::Template> loadedLevel;
    engine::Ref<engine::GameObject> currentLevel;
    int straightBonusNumber = 0;  // the bonus level started straight, 0 in the game's own flow

private:
    static void SeedStoredCounters();
    static void PlayFirstLaunch();
    void SpawnNormalLevel(int n);
    void LogNormalLevelStart(int n);
    void InstantiateLoadedLevel(int n);
    // The choice offers hand over to each other when a sequence is finished;
    // this bounds the hand-over when both are (nothing is left to offer).
    void OpenUiChooseSkin(int n, int handOvers);
    void OpenUiChooseToilet(int n, int handOvers);

    static engine::Ref<LevelController>& Slot();
};
