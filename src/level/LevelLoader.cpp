/*
 * Starts and reloads runs for the menus. A reload reads the caption through the installed source,
 * extracts the numbers from the text and passes them to the level controller. Bonus numbers are
 * first checked against the level counts, because the caption may show a run counter. The scene
 * operations are separate and work on the current world's scene manager.
 */
#include "level/LevelLoader.h"

#include <limits>

#include "data/GameAnalytics.h"
#include "engine/log/Log.h"
#include "engine/runtime/World.h"
#include "level/GameManager.h"
#include "level/LevelConstraint.h"
#include "level/LevelController.h"

namespace {
LevelLoader::CaptionSource& CaptionSlot() {
    static LevelLoader::CaptionSource source;
    return source;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Saturates instead of overflowing on an absurdly long run of digits.
int ParseDigits(std::string_view digits) {
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Checked after each digit, so value never exceeds the int maximum before the next
        // multiplication. The largest intermediate result, 21474836479, fits in long long.
        if (value > std::numeric_limits<int>::max()) {
            return std::numeric_limits<int>::max();
        }
    }
    return static_cast<int>(value);
}

// Null when no world is current; each scene operation checks for that before using it.
engine::SceneManager* Scenes() {
    engine::World* world = engine::World::Current();
    return world ? &world->Scenes() : nullptr;
}
}  // namespace

void LevelLoader::SetCaptionSource(CaptionSource source) {
    CaptionSlot() = std::move(source);
}

std::string LevelLoader::LevelCaption() {
    return CaptionSlot() ? CaptionSlot()() : std::string();
}

std::vector<int> LevelLoader::NumbersIn(std::string_view text) {
    std::vector<int> numbers;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!IsDigit(text[i])) {
            ++i;
            continue;
        }
        // end stops one past the last digit. In "7-12" the first run covers index 0 and gives 7,
        // the second covers 2 and 3 and gives 12.
        std::size_t end = i;
        while (end < text.size() && IsDigit(text[end])) {
            ++end;
        }
        numbers.push_back(ParseDigits(text.substr(i, end - i)));
        i = end;
    }
    return numbers;
}

const char* LevelLoader::StartOrigin() {
    LevelController* controller = LevelController::Instance();
    return controller && controller->isChoosingLevel ? "worldmap" : "home";
}

void LevelLoader::StartGamePlay() {
    LevelController::StartGamePlay();
}

void LevelLoader::ReloadLevel() {
    LevelController* controller = LevelController::Instance();
    if (!controller) {
        return;
    }
    // The numbers are collected before the first load, so a caption changed by that load does not
    // affect the loop. Each number found starts its own load, so the caption should hold just one.
    for (int number : NumbersIn(LevelCaption())) {
        controller->StartLoadLevelGame(number);
        GameAnalytics::LogLevelStart(number, StartOrigin(), true);
    }
}

void LevelLoader::ReloadLevelBonusAndMode(LevelType levelType) {
    LevelController* controller = LevelController::Instance();
    if (!controller) {
        return;
    }
    for (int number : NumbersIn(LevelCaption())) {
        // The resolved level is used for both the load and the log, so the two agree when the
        // caption shows a run counter.
        const int level = levelType == LevelType::Bonus ? BonusLevelToReload(number) : number;
        controller->StartLoadLevelModeAndBonus(level, levelType);
        GameAnalytics::LogLevelStart(level, StartOrigin(), true);
    }
}

int LevelLoader::BonusLevelToReload(int captionNumber) {
    GameManager* manager = GameManager::Instance();
    LevelConstraint* counts = manager ? manager->levelConstraint.Get() : nullptr;
    // With 12 bonus levels, caption 12 reloads level 12, while 13 falls through to the number the
    // controller loaded last. Without counts no caption is accepted as a level.
    const bool namesABonusLevel =
        counts && captionNumber >= 1 && captionNumber <= counts->CountLevelGameBonus();
    if (namesABonusLevel) {
        return captionNumber;
    }
    // From the thirteenth bonus run on the caption counts runs, while the
    // level being played is the one the controller loaded last.
    LevelController* controller = LevelController::Instance();
    return controller ? controller->currentLevelNumber : captionNumber;
}

void LevelLoader::LoadLevel(std::string_view levelName) {
    engine::SceneManager* scenes = Scenes();
    // The checks run left to right, so an unknown name never reaches Load. A missing manager, an
    // unknown name and a refused load end in the same warning.
    if (!scenes || scenes->IndexOf(levelName) < 0 || !scenes->Load(levelName)) {
        engine::Log::Warning("GAMEMANAGER LoadLevel Error: invalid scene specified!");
    }
}

void LevelLoader::LoadLevel(int levelIndex) {
    engine::SceneManager* scenes = Scenes();
    // Index 0 is the loading scene, which is never loaded again; the top of
    // the range is checked by the scene manager, which refuses an index past
    // the last scene.
    const bool inRange = scenes && levelIndex > 0 && levelIndex < scenes->SceneCount() + 1;
    if (!inRange || !scenes->Load(levelIndex)) {
        engine::Log::Warning("LEVELLOADER LoadLevel Error: invalid scene specified!");
    }
}

void LevelLoader::ReloadLastestLevel() {
    engine::SceneManager* scenes = Scenes();
    // A negative index means there is no active scene to reload.
    if (scenes && scenes->ActiveIndex() >= 0) {
        scenes->Load(scenes->ActiveName());
    }
}

void LevelLoader::LoadNextLevel() {
    engine::SceneManager* scenes = Scenes();
    // The count check also protects the modulo below from dividing by zero.
    if (!scenes || scenes->SceneCount() == 0) {
        return;
    }
    // Wraps around after the last scene: with 3 scenes and index 2 active, (2 + 1) % 3 loads scene
    // 0.
    scenes->Load((scenes->ActiveIndex() + 1) % scenes->SceneCount());
}
