#pragma once

#include <string>

// The level captions the screens show. Other parts read the level number
// back from a caption (its first run of digits), so a caption holds no
// digits besides its numbers.
class LevelCaption {
public:
    LevelCaption() = delete;

    static constexpr const char* kPrefix = "关卡 ";
    static constexpr const char* kTimedPrefix = "迷宫 ";

    // "关卡 12"
    static std::string Of(int level);
    // A timed level says it is one: "迷宫 3"; other levels as Of.
    static std::string Of(int level, bool timed);
    // "关卡 12/90"; the home screen shows "Level 1/90" before the first level is stored.
    static std::string OfTotal(int level, int total);
};
