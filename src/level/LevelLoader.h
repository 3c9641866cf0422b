#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameEnums.h"

// The static entry point of the menus into gameplay: starts a run with the
// stored level (or the one picked on the world map) and reloads the level
// being played from the number in the gameplay screen's caption. The four
// scene operations are kept for tools; the game itself never calls them.
class LevelLoader {
public:
    using CaptionSource = std::function<std::string()>;

    LevelLoader() = delete;

    // The gameplay screen hands in how to read its level caption when it is
    // made and takes it back (an empty function) when it goes. Without one
    // the caption reads as empty and a reload loads nothing.
    static void SetCaptionSource(CaptionSource source);
    static std::string LevelCaption();

    static void StartGamePlay();
    static void ReloadLevel();
    // A bonus caption above the last bonus level shows the displayed
    // counter, not the level; the level being played is reloaded instead.
    static void ReloadLevelBonusAndMode(LevelType levelType);

    static void LoadLevel(std::string_view levelName);
    static void LoadLevel(int levelIndex);
    static void ReloadLastestLevel();
    static void LoadNextLevel();

    // Every run of decimal digits in `text`, in order ("关卡 12" gives {12}).
    static std::vector<int> NumbersIn(std::string_view text);

private:
    static int BonusLevelToReload(int captionNumber);
    static const char* StartOrigin();
};
