#pragma once

#include <string>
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
    using Lines = std::vector<std::vector<engine::Vec2>>;

    // No finger goes further from the middle of the level than this: a
    // point out there is a typing mistake, not a line.
    static constexpr float kWorldHalfExtent = 20.0f;
    // The finger samples of all lines together; a line across the whole
    // world twice over stays well below it.
    static constexpr std::size_t kMostFingerSamples = 4000;

    // How fast a finger draws and how long it waits before each line. The
    // default is the solver's own brisk stroke; the level judge also plays
    // a timed level at a person's pace to set its clock.
    struct Pace {
        float unitsPerSecond = 15.0f;
        double pauseBeforeFirstLine = 0.0;
        double pauseBeforeLine = 0.0;  // every later one
    };

    // What drawing the lines did.
    struct Drawn {
        bool ok = false;          // false: the lines were refused (see the log)
        double releasedAt = 0.0;  // seconds after the call when the last finger lifted
    };

    // The hint lines of `level` in world units, in the level's order.
    static Lines HintLines(engine::GameObject& level);
    // The lines of the line renderers among `holder`'s children, in order.
    static Lines LinesBelow(engine::GameObject& holder);
    // Why these lines cannot be drawn (a point outside the world, too many
    // finger samples, a line of no point), or empty when they can.
    static std::string CheckLines(const Lines& lines);
    // Draws every hint line; returns false when the level has none.
    static bool Solve(engine::World& world, engine::GameObject& level);
    // Draws `lines` in order. With `releaseAt` ≥ 0 the last finger lifts
    // that many seconds after the call, or as soon as the earlier lines
    // allow when that moment has passed.
    static Drawn Play(engine::World& world, engine::GameObject& level, const Lines& lines,
                      double releaseAt = -1.0);
    // The same at `pace`.
    static Drawn Play(engine::World& world, engine::GameObject& level, const Lines& lines, double releaseAt,
                      const Pace& pace);
    // Draws one line from its first point to its last, then waits as below.
    static void DrawLine(engine::World& world, engine::GameObject& level,
                         const std::vector<engine::Vec2>& line);
    // After a line: a Normal level gives the walk time to start; a timed
    // level waits until its runner has walked the leg.
    static void WaitForLeg(engine::World& world, engine::GameObject& level);
    // The finger positions after the press that drawing `line` moves
    // through, one a frame.
    static std::vector<engine::Vec2> FingerSamples(const std::vector<engine::Vec2>& line);
    static std::vector<engine::Vec2> FingerSamples(const std::vector<engine::Vec2>& line, const Pace& pace);
};
