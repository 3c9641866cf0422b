/*
 * Answers resource counting from the authored normal level total, without reading any folder.
 */
#include "level/LevelConstraint.h"

int LevelConstraint::CountResourceObjects(std::string_view /*path*/) const {
    return _totalLevel;
}
