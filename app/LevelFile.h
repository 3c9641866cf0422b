#pragma once

#include <string>

#include "level/LevelRequest.h"

namespace engine {
class ResourceStore;
}

// Where a level's template lives and whether the game would take it.
class LevelFile {
public:
    // "Level/Level_3", "Level/LevelMode/LevelMode_2", "Level/LevelBonus/LevelBonus_7".
    static std::string KeyOf(const LevelRequest& request);
    // Why the level cannot be played: the loader's refusal (file, JSON path,
    // reason) or the level contract's; empty when it loads and keeps it.
    static std::string Refusal(engine::ResourceStore& resources, const LevelRequest& request);
};
