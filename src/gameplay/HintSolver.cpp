#include "gameplay/HintSolver.h"

#include <algorithm>

#include "engine/input/ScriptedPointer.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/World.h"
#include "data/GameEnums.h"
#include "gameplay/Character.h"
#include "gameplay/GameHint.h"
#include "level/GameManager.h"
#include "level/LevelObj.h"

namespace {

// How far the finger moves between two frames: slow enough that the line
// samples every turn, fast enough that a long line takes about a second.
constexpr float kFingerStep = 0.25f;
// Normal characters wait for each other: give the walk time to start.
constexpr double kAfterNormalLine = 1.5;
// The longest a timed runner's leg may take before the next one is drawn.
constexpr int kLongestLegFrames = 60 * 10;
// A door opened by the leg shrinks away before the next leg passes it.
constexpr int kDoorFrames = 12;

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
        if (!renderer || renderer->PositionCount() < 2) {
            continue;
        }
        std::vector<engine::Vec2> points;
        for (int i = 0; i < renderer->PositionCount(); ++i) {
            engine::Vec2 p = renderer->GetPosition(i);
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
    // The level may end (and go) while a line is drawn: check before each.
    engine::Ref<engine::GameObject> alive(&level);
    for (const auto& line : lines) {
        if (!alive) break;
        DrawLine(world, level, line);
    }
    return true;
}

void HintSolver::DrawLine(engine::World& world, engine::GameObject& level, const std::vector<engine::Vec2>& line) {
    if (line.empty()) {
        return;
    }
    engine::Ref<engine::GameObject> alive(&level);
    engine::ScriptedPointer finger(world);
    finger.Drag(line.front(), FingerSamples(line));
    if (alive) {
        WaitForLeg(world, level);
    }
}

void HintSolver::WaitForLeg(engine::World& world, engine::GameObject& level) {
    engine::Ref<LevelObj> run(level.GetComponent<LevelObj>());
    if (!run || run->timeLevelMode <= 0.0f) {
        world.RunFor(kAfterNormalLine);
        return;
    }
    // A timed level's runner walks each leg at once; the next leg is drawn
    // from where it stops.
    world.RunFrames(2);
    auto walking = [&run] {
        if (!run) return false;
        for (const engine::Ref<Character>& character : run->characterList) {
            if (character && character->characterType == CharacterType::Mode && character->isDraw) return true;
        }
        return false;
    };
    auto decided = [] {
        GameManager* game = GameManager::Instance();
        return game && (game->isWin || game->isLose);
    };
    for (int frame = 0; frame < kLongestLegFrames && walking() && !decided(); ++frame) {
        world.RunFrames(1);
    }
    world.RunFrames(kDoorFrames);
}
