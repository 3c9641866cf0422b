#pragma once

#include <functional>
#include <string>

#include "data/GameEnums.h"
#include "level/LevelRequest.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Plays one level headless through the game's own flow, for the command
// line and the level checker: the level starts as a menu would start it,
// a solver draws (the hint lines, as a player would), and the run goes on
// until the end-of-level path has recorded the result and advanced the
// stored counters. Needs the flow objects in the world (LevelFlowScene).
class LevelRunner {
public:
    // Draws on the level once it is in the scene; `level` is its root.
    using Solver = std::function<void(engine::World& world, engine::GameObject& level)>;

    struct Report {
        std::string level;  // "normal:3"
        std::string error;  // empty when the run reached a result
        LevelResult result = LevelResult::NotDecided;
        std::string loseReason;  // "collision", "Trap", "TimeUp" or ""
        double seconds = 0.0;    // game time from start to the result
        double decided = -1.0;   // game time from the level's appearance to its win or loss
        int dataLevel = 0;       // the stored counters after the run
        int dataLevelMode = 0;
        int dataLevelBonus = 0;
        int displayedBonus = 0;
        // Seconds of play the world ran, its start-up included (frames of
        // real time, not scaled): what a tool's speed is measured against.
        double played = 0.0;

        bool Passed() const { return error.empty() && result == LevelResult::Win; }
        // One JSON object on one line.
        std::string ToJson() const;
    };

    static constexpr double kLoadTimeout = 5.0;  // seconds of game time for the level to appear
    static constexpr double kResultTimeout = 120.0;

    explicit LevelRunner(engine::World& world) : world_(world) {}

    // Ends the run as soon as the level is won or lost, with that result,
    // instead of waiting for the end-of-level path to record it (1.5 s
    // later): for tools that play a level many times.
    void StopAtDecision(bool stop) { stopAtDecision_ = stop; }

    Report Run(const LevelRequest& request, const Solver& solver, double resultTimeout = kResultTimeout);

    // Starts the level through the flow and returns at once (an interactive
    // run plays it from there); an error text when it cannot start.
    std::string Start(const LevelRequest& request);

private:
    std::string CheckRange(const LevelRequest& request) const;
    void StartModeOrBonus(const LevelRequest& request);
    engine::GameObject* WaitForLevel();
    bool RunUntilResult(double timeout);
    void ReadCounters(Report& report) const;

    engine::World& world_;
    bool stopAtDecision_ = false;
    double shownAt_ = 0.0;
    double decidedAt_ = -1.0;
};
