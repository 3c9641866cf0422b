// A small timed maze played through the real flow: a wall from side to side
// crossed by a teleport pair, and a decoy pair nearer the runner whose far
// end is back on the bottom row, far from the way on. Which pads the legs
// end on decides the run, and the judge's clock rule is checked on the same
// maze with clocks too short, fair and too long.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "FixtureContent.h"
#include "HeadlessLevel.h"
#include "LevelJudge.h"
#include "SharedContent.h"
#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/ScopedPlayerPrefs.h"
#include "gameplay/Character.h"
#include "gameplay/HintSolver.h"
#include "level/LevelObj.h"

namespace {

using Lines = HintSolver::Lines;

// Feet of the runner and the pads; a leg starts on the runner's body, 0.45
// above its feet, and ends on a pad to take it.
constexpr engine::Vec2 kStart{-0.5f, -3.3f};
constexpr engine::Vec2 kWayIn{2.1f, -2.05f};
constexpr engine::Vec2 kWayOut{2.1f, -0.3f};
constexpr engine::Vec2 kDecoyIn{-1.5f, -2.05f};
constexpr engine::Vec2 kDecoyOut{-2.2f, -3.2f};
constexpr engine::Vec2 kToilet{2.1f, 2.3f};

engine::Vec2 Body(engine::Vec2 feet) {
    return feet + engine::Vec2{0.0f, 0.45f};
}

std::string Point(engine::Vec2 p) {
    std::ostringstream out;
    out << "[" << p.x << ", " << p.y << "]";
    return out.str();
}

std::string LinesJson(const std::string& id, const Lines& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string points;
        for (engine::Vec2 p : lines[i]) points += (points.empty() ? "" : ", ") + Point(p);
        out += (i ? ", " : "") + std::string(R"({"id": ")") + id + std::to_string(i) +
               R"(", "components": [{"type": "LineRenderer", "fields": {"positions": [)" + points + "]}}]}";
    }
    return out;
}

std::string Pad(const std::string& id, engine::Vec2 at, const std::string& to) {
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "tag": "Teleport", "position": )" + Point(at) +
           R"(, "components": [{"type": "CircleCollider", "fields": {"radius": 0.4, "isTrigger": true}},
            {"type": "Teleport", "fields": {"destination": {"ref": ")" +
           to + R"("}}}]})";
}

const Lines& RightWay() {
    static const Lines lines{{Body(kStart), kWayIn}, {Body(kWayOut), kToilet}};
    return lines;
}

const Lines& DecoyFirst() {
    static const Lines lines{{Body(kStart), kDecoyIn}, {Body(kDecoyOut), kWayIn}, {Body(kWayOut), kToilet}};
    return lines;
}

std::string MazeLevel(double clock) {
    return R"({"root": {"components": [{"type": "LevelObj", "fields": {"characterList": [{"ref": "men"}],
        "timeLevelMode": )" +
           std::to_string(clock) + R"(}}], "children": [
        {"id": "lineFalse", "template": "Prefabs/LineFalse", "name": "LineFalse"},
        {"id": "men", "template": "Prefabs/MenMode", "name": "Men", "position": )" +
           Point(kStart) + R"(},
        {"id": "tm", "template": "Prefabs/ToiletMen", "position": )" +
           Point(kToilet) + R"(},
        {"id": "across", "template": "Prefabs/Wall", "position": [0, -1.2], "scale": [5.8, 0.35]},
        )" +
           Pad("wayIn", kWayIn, "wayOut") + ", " + Pad("wayOut", kWayOut, "wayIn") + ", " +
           Pad("decoyIn", kDecoyIn, "decoyOut") + ", " + Pad("decoyOut", kDecoyOut, "decoyIn") + R"(,
        {"id": "slowRoute", "name": "SlowRoute", "active": false, "children": [)" +
           LinesJson("slow", DecoyFirst()) + R"(]},
        {"id": "hint", "name": "Hint", "components": [{"type": "GameHint", "fields": {"isActiveHint": false}}],
         "children": [)" +
           LinesJson("hint", RightWay()) + "]}]}}";
}

// The shipped content with the maze as timed level 1.
class TimedLevelTest : public FixtureContent {
protected:
    void WriteMaze(double clock) { WriteLevel("Level/LevelMode/LevelMode_1", MazeLevel(clock)); }

    struct Run {
        LevelRunner::Report report;
        engine::Vec2 feet;  // where the runner stood after its last leg
    };
    Run Play(SharedContent& shared, const Lines& lines) {
        auto scratch = engine::KeyValueStore::OpenInMemory();
        engine::ScopedPlayerPrefs prefs(*scratch);
        HeadlessLevel::Options options;
        options.contentDir = dir_;
        options.shared = &shared;
        std::string error;
        Run run;
        auto report = HeadlessLevel::Play(
            options, *LevelRequest::Parse("mode:1", error),
            [&](engine::World& world, engine::GameObject& level) {
                engine::Ref<engine::GameObject> alive(&level);
                HintSolver::Play(world, level, lines, -1.0, LevelJudge::PERSON_PACE);
                if (alive) {
                    run.feet = level.GetComponent<LevelObj>()->characterList[0]->GetTransform().Position();
                }
            });
        EXPECT_TRUE(report && report->error.empty()) << (report ? report->error : "no session");
        if (report)
            run.report = *report;
        return run;
    }
};

TEST_F(TimedLevelTest, TheLegsPadsDecideWhereTheRunnerGoesAndTheDecoyRunsOutOfTime) {
    WriteMaze(8.6);
    auto shared = SharedContent::Load(dir_);
    struct Case {
        const char* name;
        Lines lines;
        LevelResult result;
        const char* reason;
        std::optional<engine::Vec2> feet;  // after the last leg, if it ended before the clock
    };
    const std::vector<Case> cases{
        {"through the right pair", RightWay(), LevelResult::Win, "", kToilet},
        {"the decoy leads back to the bottom row", {DecoyFirst()[0]}, LevelResult::Lose, "TimeUp", kDecoyOut},
        {"the decoy, then the right pair", DecoyFirst(), LevelResult::Lose, "TimeUp", std::nullopt},
        // Pads act only where a leg ends, so a leg may run over the decoy.
        {"over the decoy to the right pad",
         {{Body(kStart), kDecoyIn, kWayIn + engine::Vec2{-2.0f, 0.0f}, kWayIn}, RightWay()[1]},
         LevelResult::Win,
         "",
         kToilet},
        // The pair works both ways: a leg from the far side back onto its
        // pad takes the runner down again.
        {"back onto the exit pad",
         {RightWay()[0], {Body(kWayOut), kWayOut + engine::Vec2{-0.8f, 0.6f}, kWayOut}},
         LevelResult::Lose,
         "TimeUp",
         kWayIn},
    };
    for (const Case& c : cases) {
        const Run run = Play(*shared, c.lines);
        EXPECT_EQ(run.report.result, c.result) << c.name;
        EXPECT_EQ(run.report.loseReason, c.reason) << c.name;
        if (c.result == LevelResult::Lose && c.feet) {
            EXPECT_LT(engine::Vec2::Distance(run.feet, *c.feet), 0.2f)
                << c.name << ": the runner stands at " << Point(run.feet);
        }
    }
}

// A person needs about 6.0 s for the right way and 9.0 s for the decoy
// first; the solver's brisk strokes need 3.8 s, so the 6.5 s clock, which a
// person cannot beat, passed the rule when it was taken on the solver.
// At 10.4 s the ratio is fair but the decoy arrives.
TEST_F(TimedLevelTest, TheClockIsJudgedForAPersonAndItsSlowRouteMustRunOut) {
    struct Case {
        double clock;
        bool ratioBroken;
        bool slowRouteBroken;
    };
    for (const Case& c : std::vector<Case>{{6.5, true, false}, {8.6, false, false}, {10.4, false, true}}) {
        WriteMaze(c.clock);
        const nlohmann::json record = Judge("mode:1");
        ASSERT_TRUE(record.contains("clock")) << record.dump();
        const nlohmann::json& clock = record["clock"];
        EXPECT_EQ(Breaks(record, "clock_ratio"), c.ratioBroken) << c.clock << ": " << clock.dump();
        EXPECT_EQ(Breaks(record, "clock_slow_route"), c.slowRouteBroken) << c.clock << ": " << clock.dump();
        EXPECT_EQ(clock["slow_route_from"], "level");
        if (!c.ratioBroken) {
            EXPECT_GT(clock["hint"].get<double>(), clock["solver"].get<double>() + 1.0) << clock.dump();
        }
    }
}

}  // namespace
