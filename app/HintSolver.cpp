/*
 * Draws a level's hint with a scripted finger, one drag per line, and lets the world run on after
 * each. HintLines gathers the points in world space, FingerSamples cuts them into small steps, and
 * Solve plays the lines in the order of the hint's children.
 */
#include "HintSolver.h"

#include <algorithm>

#include "engine/input/ScriptedPointer.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/World.h"
#include "gameplay/GameHint.h"

namespace {

// How far the finger moves between two frames: slow enough that the line
// samples every turn, fast enough that a long line takes about a second.
constexpr float kFingerStep = 0.25f;
// A timed level's character walks each leg as soon as the finger lifts.
constexpr double kAfterEachLine = 1.5;

std::vector<engine::Vec2> FingerSamples(const std::vector<engine::Vec2>& line) {
    std::vector<engine::Vec2> samples;
    for (std::size_t i = 1; i < line.size(); ++i) {
        float length = engine::Vec2::Distance(line[i - 1], line[i]);
        int parts = std::max(1, static_cast<int>(length / kFingerStep));
        for (int k = 1; k <= parts; ++k) {
            samples.push_back(engine::Vec2::Lerp(line[i - 1], line[i], static_cast<float>(k) / parts));
        }
    }
    return samples;
}

}  // namespace

std::vector<std::vector<engine::Vec2>> HintSolver::HintLines(engine::GameObject& level) {
    std::vector<std::vector<engine::Vec2>> lines;
    auto* hint = level.GetComponentInChildren<GameHint>(true);
    if (!hint) {
        return lines;
    }
    for (engine::GameObject* child : hint->Object().Children()) {
        auto* renderer = child->GetComponent<engine::LineRenderer>();
        // Lines under two points are dropped here, so Solve can take line.front() without a check.
        if (!renderer || renderer->PositionCount() < 2) {
            continue;
        }
        std::vector<engine::Vec2> points;
        for (int i = 0; i < renderer->PositionCount(); ++i) {
            engine::Vec2 p = renderer->GetPosition(i);
            // Local points must go through the renderer's transform, or the finger would draw in
            // the wrong place.
            points.push_back(renderer->UseWorldSpace() ? p : renderer->GetTransform().TransformPoint(p));
        }
        lines.push_back(std::move(points));
    }
    return lines;
}

bool HintSolver::Solve(engine::World& world, engine::GameObject& level) {
    auto lines = HintLines(level);
    if (lines.empty()) {
        engine::Log::Error("HintSolver: level '" + level.Name() + "' has no hint line to draw");
        return false;
    }
    engine::ScriptedPointer finger(world);
    for (const auto& line : lines) {
        finger.Drag(line.front(), FingerSamples(line));
        world.RunFor(kAfterEachLine);
    }
    return true;
}
