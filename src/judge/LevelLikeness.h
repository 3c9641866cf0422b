#pragma once

#include <string>
#include <vector>

#include "judge/LevelSurvey.h"

// Whether two levels are near-copies: the same objects of each kind, each
// within TOLERANCE of its partner in place and size, as they stand or
// mirrored left to right, top to bottom or both. Characters and toilets
// count alike whatever their gender, so a level with its two characters
// swapped is a copy too.
class LevelLikeness {
public:
    static constexpr float TOLERANCE = 0.3f;

    struct Shape {
        std::string kind;
        engine::Vec2 center;
        engine::Vec2 size;
    };

    static std::vector<Shape> ShapesOf(const LevelSurvey& survey);
    // Empty when not alike, else how: "as is", "mirrored left to right", ...
    static std::string Compare(const std::vector<Shape>& a, const std::vector<Shape>& b);

private:
    static bool Matches(const std::vector<Shape>& a, const std::vector<Shape>& b, engine::Vec2 flip);
};
