#pragma once

#include <string>

// The level the HUD and the result popups speak of: the one being played,
// or the one that just ended.
class CurrentLevel {
public:
    CurrentLevel() = delete;

    // The level controller's current level number; 0 without a controller.
    static int Number();
    // Its caption: a bonus level by its bonus number, a timed level as one
    // ("迷宫 3"), any other as "关卡 12".
    static std::string Caption();
};
