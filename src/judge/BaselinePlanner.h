#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Vec2.h"
#include "judge/LevelSurvey.h"

// The lines a player who does not think would draw, to prove that a level
// needs thought: each character planned on its own, to a toilet it may use.
//   Straight: from the character straight to the toilet.
//   Walls:    the shortest line around the walls, everything else ignored.
//   Careful:  the shortest line around the walls, around every trap's whole
//             swept area and around a monster's reach.
// Paths are found on a grid of GRID units and pulled straight wherever the
// clearances allow; every line starts on the character's body and ends on
// the toilet, as a hint does.
class BaselinePlanner {
public:
    enum class Kind { Straight, Walls, Careful };

    static constexpr float GRID = 0.05f;
    static constexpr float WALL_CLEARANCE = 0.12f;   // the finger from a wall: the line cast must miss it
    static constexpr float TOILET_CLEARANCE = 0.1f;  // the finger from a toilet it is not going to
    static constexpr float TRAP_MARGIN = 0.1f;       // the body from a trap's swept area or a monster's reach
    // The finger stays on the screen, clear of its edges.
    static constexpr float VIEW_HALF_WIDTH = 2.7f;
    static constexpr float VIEW_HALF_HEIGHT = 4.9f;

    static const char* Name(Kind kind);

    // `swept`: the area each trap covers over a whole cycle (for Careful).
    BaselinePlanner(const LevelSurvey& survey, std::vector<engine::Bounds> swept);

    // Every way of giving each character its own toilet (at most `most`),
    // as toilet indexes per character in the level's order.
    std::vector<std::vector<int>> Assignments(std::size_t most) const;
    // One line per character for this assignment, or nullopt when some
    // character has no line of this kind.
    std::optional<std::vector<std::vector<engine::Vec2>>> Lines(Kind kind,
                                                                const std::vector<int>& assignment) const;

private:
    struct Field;
    std::optional<std::vector<engine::Vec2>> Plan(const Field& field, engine::Vec2 start, int toilet) const;
    bool FingerOk(const Field& field, engine::Vec2 p) const;
    bool SegmentOk(const Field& field, engine::Vec2 a, engine::Vec2 b) const;

    const LevelSurvey& survey_;
    std::vector<engine::Bounds> swept_;
};
