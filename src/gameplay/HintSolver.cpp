/*
 * Turns hint lines into scripted finger drags and runs the world between them. Solve collects the
 * lines with HintLines and hands them to Play, which refuses the whole set through CheckLines
 * before the first press, then for each line pauses, drags through FingerSamples and lets
 * WaitForLeg run the world until the next line may start. Running the world can destroy the level
 * in the middle of a call, so the level is held in an engine::Ref and tested again after such
 * steps.
 */
#include "gameplay/HintSolver.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "data/GameEnums.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/World.h"
#include "gameplay/Character.h"
#include "gameplay/GameHint.h"
#include "level/GameManager.h"
#include "level/LevelObj.h"

namespace {

// The finger samples counted against kMostFingerSamples are a quarter unit
// apart, whatever the pace the lines are drawn at.
constexpr float kSampleStep = 0.25f;
// Normal characters wait for each other: give the walk time to start.
constexpr double kAfterNormalLine = 1.5;
// The longest a timed runner's leg may take before the next one is drawn.
constexpr int kLongestLegFrames = 60 * 10;
// A door opened by the leg shrinks away before the next leg passes it.
constexpr int kDoorFrames = 12;

constexpr float kFrame = 1.0f / 60.0f;

// The bounds are inclusive: a coordinate of exactly 20 passes, while NaN and infinity are refused.
bool InsideWorld(engine::Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= HintSolver::kWorldHalfExtent &&
           std::abs(p.y) <= HintSolver::kWorldHalfExtent;
}

std::string PointText(engine::Vec2 p) {
    std::ostringstream out;
    out << "[" << p.x << ", " << p.y << "]";
    return out.str();
}

}  // namespace

std::vector<engine::Vec2> HintSolver::FingerSamples(const std::vector<engine::Vec2>& line) {
    return FingerSamples(line, Pace{});
}

// Splits each segment into equal parts, one sample a frame. The default pace of 15 units per
// second gives a step of 15 / 60 = 0.25. The count is rounded down, so a segment of 1.1 units
// becomes 4 parts of 0.275.
std::vector<engine::Vec2> HintSolver::FingerSamples(const std::vector<engine::Vec2>& line, const Pace& pace) {
    // Never more than a quarter unit a frame, so the line samples every turn.
    const float step = std::clamp(pace.unitsPerSecond * kFrame, 0.01f, kSampleStep);
    std::vector<engine::Vec2> samples;
    for (std::size_t i = 1; i < line.size(); ++i) {
        float length = engine::Vec2::Distance(line[i - 1], line[i]);
        // At least one part, so a repeated point still yields a sample and the division below is
        // not by zero.
        int parts = std::max(1, static_cast<int>(length / step));
        // Starts at 1 because the segment's first point is already covered by the press or by the
        // previous segment's last sample. The last part lands on the corner itself.
        for (int k = 1; k <= parts; ++k) {
            samples.push_back(engine::Vec2::Lerp(line[i - 1], line[i], static_cast<float>(k) / parts));
        }
    }
    return samples;
}

std::string HintSolver::CheckLines(const Lines& lines) {
    // Counted from the segment lengths first, so a far point is refused
    // before anything is sampled.
    double samples = 0.0;
    // Lines are checked in order and the first bad one is reported. The total is a double, so long
    // lines cannot overflow it before the limit is compared.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto& line = lines[n];
        if (line.empty()) {
            return "line " + std::to_string(n) + " has no point";
        }
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (!InsideWorld(line[i])) {
                return "line " + std::to_string(n) + " point " + std::to_string(i) + " " +
                       PointText(line[i]) + " lies outside the world (|x|, |y| <= " +
                       std::to_string(static_cast<int>(kWorldHalfExtent)) + ")";
            }
            if (i > 0) {
                // The same rounding as FingerSamples at a quarter unit: 1.1 units count as 4, a
                // repeated point as 1.
                samples += std::max(
                    1.0, std::floor(static_cast<double>(engine::Vec2::Distance(line[i - 1], line[i])) /
                                    kSampleStep));
            }
        }
    }
    if (samples > static_cast<double>(kMostFingerSamples)) {
        return "the lines need " + std::to_string(static_cast<long long>(samples)) +
               " finger samples, more than " + std::to_string(kMostFingerSamples);
    }
    return {};
}

std::vector<std::vector<engine::Vec2>> HintSolver::HintLines(engine::GameObject& level) {
    auto* hint = level.GetComponentInChildren<GameHint>(true);
    return hint ? LinesBelow(hint->Object()) : Lines{};
}

// Looks at direct children only. A renderer with fewer than two points draws no segment and is
// skipped, so the lines returned have at least two points.
HintSolver::Lines HintSolver::LinesBelow(engine::GameObject& holder) {
    Lines lines;
    for (engine::GameObject* child : holder.Children()) {
        auto* renderer = child->GetComponent<engine::LineRenderer>();
        if (!renderer || renderer->PositionCount() < 2) {
            continue;
        }
        std::vector<engine::Vec2> points;
        for (int i = 0; i < renderer->PositionCount(); ++i) {
            engine::Vec2 p = renderer->GetPosition(i);
            // Local points go through the renderer's own transform, so both kinds end up in world
            // units.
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
    return Play(world, level, lines).ok;
}

HintSolver::Drawn HintSolver::Play(engine::World& world, engine::GameObject& level, const Lines& lines,
                                   double releaseAt) {
    return Play(world, level, lines, releaseAt, Pace{});
}

// Returns ok false, with nothing drawn, when CheckLines refuses the lines. If the level goes
// before the last line is drawn, ok stays true and releasedAt stays 0.
HintSolver::Drawn HintSolver::Play(engine::World& world, engine::GameObject& level, const Lines& lines,
                                   double releaseAt, const Pace& pace) {
    Drawn drawn;
    if (std::string error = CheckLines(lines); !error.empty()) {
        engine::Log::Error("HintSolver: level '" + level.Name() + "': " + error);
        return drawn;
    }
    drawn.ok = true;
    const double start = world.Time().Time();
    // The level may end (and go) while a line is drawn: check before each.
    engine::Ref<engine::GameObject> alive(&level);
    for (std::size_t n = 0; n < lines.size() && alive; ++n) {
        const bool last = n + 1 == lines.size();
        if (const double pause = n == 0 ? pace.pauseBeforeFirstLine : pace.pauseBeforeLine; pause > 0.0)
            world.RunFor(pause);
        if (!alive)
            break;
        // The wait is worked back from the release. A 3 unit line at the default pace has 12
        // samples, so drawing takes 14 frames, about 0.233 s; with releaseAt 5 and 2 s already
        // gone, the wait is about 2.767 s.
        if (last && releaseAt >= 0.0) {
            // A frame for the press, one per sample, one for the release.
            const double drawing = static_cast<double>(FingerSamples(lines[n], pace).size() + 2) * kFrame;
            const double wait = releaseAt - drawing - (world.Time().Time() - start);
            if (wait > 0.0)
                world.RunFor(wait);
            if (!alive)
                break;
        }
        if (lines[n].empty())
            continue;
        engine::ScriptedPointer finger(world);
        finger.Drag(lines[n].front(), FingerSamples(lines[n], pace));
        // Taken before WaitForLeg, so the time spent waiting after the release is not counted.
        if (last)
            drawn.releasedAt = world.Time().Time() - start;
        // The drag runs the world and may have ended the level, and WaitForLeg reads the level at
        // once.
        if (alive)
            WaitForLeg(world, level);
    }
    return drawn;
}

void HintSolver::DrawLine(engine::World& world, engine::GameObject& level,
                          const std::vector<engine::Vec2>& line) {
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
    // Held as a Ref because the frames run below may destroy the level.
    engine::Ref<LevelObj> run(level.GetComponent<LevelObj>());
    if (!run || run->timeLevelMode <= 0.0f) {
        world.RunFor(kAfterNormalLine);
        return;
    }
    // A timed level's runner walks each leg at once; the next leg is drawn
    // from where it stops.
    world.RunFrames(2);
    // Reads the list anew on each call, so it turns false when the Mode character's isDraw drops
    // or the level is gone.
    auto walking = [&run] {
        if (!run)
            return false;
        for (const engine::Ref<Character>& character : run->characterList) {
            if (character && character->characterType == CharacterType::Mode && character->isDraw)
                return true;
        }
        return false;
    };
    auto decided = [] {
        GameManager* game = GameManager::Instance();
        return game && (game->isWin || game->isLose);
    };
    // Stops at the first of three: the leg is over, the game is won or lost, or 600 frames have
    // passed.
    for (int frame = 0; frame < kLongestLegFrames && walking() && !decided(); ++frame) {
        world.RunFrames(1);
    }
    world.RunFrames(kDoorFrames);
}
