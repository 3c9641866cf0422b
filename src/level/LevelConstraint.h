#pragma once

#include <string_view>

#include "engine/runtime/Component.h"

// The level counts of the game, set in the scene next to the game manager.
// The shipped content has 90 normal, 10 timed and 12 bonus levels; several
// screens use those constants directly, so the scene must match them.
class LevelConstraint : public engine::Component {
public:
    int CountLevelGame() const { return _totalLevel; }
    int CountLevelGameMode() const { return _totalLevelMode; }
    int CountLevelGameBonus() const { return _totalLevelBonus; }
    // Every resource folder is counted as the normal levels, whatever its path.
    int CountResourceObjects(std::string_view path) const;

    int _totalLevel = 0;
    int _totalLevelMode = 0;
    int _totalLevelBonus = 0;
};
