/*
 * Joins prefix and numbers into captions; a total with level 0 is worded as level 1, the level
 * about to start.
 */
#include "ui/screens/internal/LevelCaption.h"

std::string LevelCaption::Of(int level) {
    return kPrefix + std::to_string(level);
}

std::string LevelCaption::Of(int level, bool timed) {
    return timed ? kTimedPrefix + std::to_string(level) : Of(level);
}

std::string LevelCaption::OfTotal(int level, int total) {
    if (level == 0)
        return "Level 1/" + std::to_string(total);
    return Of(level) + "/" + std::to_string(total);
}
