#pragma once

#include <vector>

#include "engine/runtime/Vec2.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Plays a level the way a player who read its hint would: for every hint
// line, press on its first point (the character), drag through the line
// with the finger moving about a quarter unit per frame, release on its last
// point (the toilet). Everything goes through the real pointer path.
class HintSolver {
public:
    // The hint lines of `level` in world units, in the level's order.
    static std::vector<std::vector<engine::Vec2>> HintLines(engine::GameObject& level);
    // Draws every hint line; returns false when the level has none.
    static bool Solve(engine::World& world, engine::GameObject& level);
    // Draws one line from its first point to its last, then waits as below.
    static void DrawLine(engine::World& world, engine::GameObject& level, const std::vector<engine::Vec2>& line);
    // After a line: a Normal level gives the walk time to start; a timed
    // level waits until its runner has walked the leg.
    static void WaitForLeg(engine::World& world, engine::GameObject& level);
};
