// The judge's own geometry: the baselines it plays against a level, the
// layout rules and the near-copy test, on small hand-made surveys.

#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/HintSolver.h"
#include "judge/BaselinePlanner.h"
#include "judge/LayoutRules.h"
#include "judge/LevelLikeness.h"
#include "judge/LevelSurvey.h"
#include "judge/ReleaseWindow.h"

namespace {

// Takes a centre and half extents: Box(-0.5, 0, 2.3, 0.2) spans x -2.8 to 1.8 and y -0.2 to 0.2.
engine::Bounds Box(float cx, float cy, float hw, float hh) {
    return {{cx - hw, cy - hh}, {cx + hw, cy + hh}};
}

// Each axis adds nothing while the point lies within the box's span, so a point inside or on the
// edge is at distance 0. For the corridor's wall, the point (2.3, 0.5) has dx 0.5 and dy 0.3,
// about 0.58 away.
float BoxDistance(engine::Vec2 p, const engine::Bounds& b) {
    const float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
    const float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
    return std::sqrt(dx * dx + dy * dy);
}

// A man at the bottom, his toilet at the top, a wall across the middle
// with room to pass on the right.
LevelSurvey Corridor() {
    // The wall ends at x 1.8, which is the edge the hint lines below are measured against. Later
    // tests edit pieces by index, so their order matters: 0 is the man, 1 the toilet, 2 the wall.
    LevelSurvey survey;
    survey.walkers.push_back({"Men", GenderType::MEN, CharacterType::Normal, {0.0f, -3.0f}});
    survey.toilets.push_back({"ToiletMen", GenderType::MEN, {0.0f, 3.0f}, Box(0.0f, 3.2f, 0.4f, 0.45f)});
    const engine::Bounds wall = Box(-0.5f, 0.0f, 2.3f, 0.2f);
    survey.walls.push_back(wall);
    // The pieces take their boxes from the walker and toilet, which therefore have to be in the
    // survey first. Moving a piece's box later does not move the walker or toilet it came from.
    survey.pieces.push_back({"Men", "character", survey.walkers[0].Figure(), false});
    survey.pieces.push_back({"ToiletMen", "toilet", survey.toilets[0].box, false});
    survey.pieces.push_back({"Wall", "wall", wall, true});
    return survey;
}

// Samples 101 points on each segment, so the result can be slightly above the true distance but
// not below it apart from rounding. A line of fewer than two points has no segment and gives
// infinity, which would pass any minimum.
float ClosestTo(const std::vector<engine::Vec2>& line, const engine::Bounds& box) {
    float closest = INFINITY;
    for (std::size_t i = 1; i < line.size(); ++i) {
        for (int k = 0; k <= 100; ++k) {
            closest =
                std::min(closest, BoxDistance(engine::Vec2::Lerp(line[i - 1], line[i], k / 100.0f), box));
        }
    }
    return closest;
}

TEST(BaselinePlannerTest, EachKindOfLineKeepsItsOwnClearances) {
    LevelSurvey survey = Corridor();
    // Spans x 2.0 to 2.4 and y 0.8 to 1.2, just above and to the right of the wall's end.
    const engine::Bounds trap = Box(2.2f, 1.0f, 0.2f, 0.2f);  // in the gap beside the wall
    BaselinePlanner planner(survey, {trap});
    const auto assignments = planner.Assignments(4);
    // One man and one toilet of his gender leave a single way to pair them, although up to four
    // are asked for.
    ASSERT_EQ(assignments.size(), 1u);

    auto straight = planner.Lines(BaselinePlanner::Kind::Straight, assignments[0]);
    ASSERT_TRUE(straight);
    // The straight line runs along x 0, right through the wall: this kind heeds neither wall nor
    // trap. It starts at the walker's Body(), not at his position.
    EXPECT_EQ((*straight)[0], (std::vector<engine::Vec2>{survey.walkers[0].Body(), {0.0f, 3.0f}}));

    auto walls = planner.Lines(BaselinePlanner::Kind::Walls, assignments[0]);
    ASSERT_TRUE(walls);
    const auto& around = (*walls)[0];
    EXPECT_EQ(around.front(), survey.walkers[0].Body());
    EXPECT_EQ(around.back(), survey.toilets[0].position);
    // The 0.01 gives room for rounding. The trap is not measured here, because this kind of line
    // has to clear walls alone.
    EXPECT_GE(ClosestTo(around, survey.walls[0]), BaselinePlanner::WALL_CLEARANCE - 0.01f);
    EXPECT_TRUE(HintSolver::CheckLines(*walls).empty());

    // The trap fills the only gap for a body: a careful player finds no line.
    EXPECT_FALSE(planner.Lines(BaselinePlanner::Kind::Careful, assignments[0]));
    // The same survey without the trap does yield a careful line, so the refusal above is due to
    // the trap and not to the wall.
    BaselinePlanner clear(survey, {});
    EXPECT_TRUE(clear.Lines(BaselinePlanner::Kind::Careful, assignments[0]));
}

// Each inner vector holds a toilet index per walker. The man may take 0 or 1 and the girl 1 or 2,
// which makes four pairs; {1, 1} drops out because both would share one toilet. The comparison
// also fixes the order, and the argument caps how many are returned.
TEST(BaselinePlannerTest, ToiletsAreGivenOutEveryWayTheGendersAllow) {
    LevelSurvey survey;
    survey.walkers.push_back({"Men", GenderType::MEN, CharacterType::Normal, {-1.0f, -3.0f}});
    survey.walkers.push_back({"Girl", GenderType::GIRL, CharacterType::Normal, {1.0f, -3.0f}});
    survey.toilets.push_back({"Men", GenderType::MEN, {-1.0f, 3.0f}, Box(-1.0f, 3.0f, 0.4f, 0.45f)});
    survey.toilets.push_back({"Any", GenderType::OTHER, {0.0f, 3.0f}, Box(0.0f, 3.0f, 0.4f, 0.45f)});
    survey.toilets.push_back({"Girl", GenderType::GIRL, {1.0f, 3.0f}, Box(1.0f, 3.0f, 0.4f, 0.45f)});
    BaselinePlanner planner(survey, {});
    const std::vector<std::vector<int>> expected{{0, 1}, {0, 2}, {1, 2}};
    EXPECT_EQ(planner.Assignments(10), expected);
    EXPECT_EQ(planner.Assignments(2).size(), 2u);
}

// The result is the shortest time that holds a whole number of every cycle: 5 and 8 meet at 40,
// while 1.7 fits twice into 3.4 and adds nothing. No cycles give 0, and a cycle of 0 gives 0.1.
TEST(LevelSurveyTest, TheCycleIsWhenEveryMovingTrapIsBackWhereItStarted) {
    struct Case {
        std::vector<double> cycles;
        double expected;
    };
    for (const Case& c :
         std::vector<Case>{{{}, 0.0}, {{5.0}, 5.0}, {{5.0, 8.0}, 40.0}, {{3.4, 1.7}, 3.4}, {{0.0}, 0.1}}) {
        LevelSurvey survey;
        survey.cycles = c.cycles;
        EXPECT_DOUBLE_EQ(survey.Cycle(), c.expected) << c.cycles.size();
    }
}

TEST(ReleaseWindowTest, TheLongestRunOfWinsWrapsOnlyAroundAWholeCycle) {
    struct Case {
        std::vector<bool> wins;
        bool circle;
        int start;
        int length;
    };
    // In the first wrapping case the wins at 4, 5 and 6 join those at 0 and 1, giving start 4 and
    // length 5; without the circle the run stops at 6 with length 3. A circle of nothing but wins
    // must count each sample once, so three wins give 3. No win gives 0 and 0.
    const std::vector<Case> cases{
        {{true, true, true}, true, 0, 3},
        {{false, false}, true, 0, 0},
        {{true, false, true, true, false}, true, 2, 2},
        {{true, true, false, false, true, true, true}, true, 4, 5},   // wraps round
        {{true, true, false, false, true, true, true}, false, 4, 3},  // cut short: no wrap
        {{true, true, true, false, true}, false, 0, 3},
    };
    for (const Case& c : cases) {
        const ReleaseWindow::Run run = ReleaseWindow::Longest(c.wins, c.circle);
        EXPECT_EQ(run.start, c.start);
        EXPECT_EQ(run.length, c.length);
    }
}

TEST(LayoutRulesTest, EachRuleNamesWhatBreaksIt) {
    // In the plain corridor the toilet's box reaches y 3.65, inside the Timer's 3.3 to 3.9, yet
    // that survey must come out clean below. The clock therefore counts only once timeLevelMode is
    // set.
    const std::vector<LayoutRules::HudElement> hud{{"BtnHint", Box(-1.6f, -4.2f, 1.0f, 0.4f), false},
                                                   {"Timer", Box(0.0f, 3.6f, 1.0f, 0.3f), true}};
    // A case edits a good survey or hint to break one rule, then picks the list of findings where
    // that must appear. The picker returns a reference into the findings, which have to outlive
    // it.
    struct Case {
        const char* what;
        std::function<void(LevelSurvey&, HintSolver::Lines&)> change;
        std::function<const std::vector<std::string>&(const LayoutRules::Findings&)> rule;
    };
    const std::vector<Case> cases{
        {"a character under the hint button",
         [](LevelSurvey& s, HintSolver::Lines&) { s.pieces[0].box = Box(-1.6f, -4.0f, 0.35f, 0.5f); },
         [](const LayoutRules::Findings& f) -> const auto& {return f.underHud;
}
}  // namespace
, {"a toilet under the clock of a timed level",
   [](LevelSurvey& s, HintSolver::Lines&) {
       s.timeLevelMode = 10.0f;
       s.pieces[1].box = Box(0.0f, 3.5f, 0.4f, 0.45f);
   },
   [](const LayoutRules::Findings& f) -> const auto& {return f.underHud;
}
}
, {"a toilet half off the screen",
   [](LevelSurvey& s, HintSolver::Lines&) { s.pieces[1].box = Box(2.7f, 3.0f, 0.4f, 0.45f); },
   [](const LayoutRules::Findings& f) -> const auto& {return f.outsideView;
}
}
, {"a spike on the wall",
   [](LevelSurvey& s, HintSolver::Lines&) {
       // The spike spans y -0.1 to 0.3 and the wall's top is at 0.2, so the two share a strip 0.3
       // high.
       s.pieces.push_back({"Spike", "spike", Box(0.0f, 0.1f, 0.3f, 0.2f), false});
   },
   [](const LayoutRules::Findings& f) -> const auto& {return f.overlaps;
}
}
, {"a volcano firing into the corridor's wall",
   [](LevelSurvey& s, HintSolver::Lines&) {
       // Fired straight up from y -1.5, the shot meets the wall's underside at y -0.2.
       s.lanes.push_back({"Volcano", {-0.5f, -1.5f}, {0.0f, 1.0f}, 0.15f});
   },
   [](const LayoutRules::Findings& f) -> const auto& {return f.volcanoLanes;
}
}
, {"a volcano firing off the screen",
   [](LevelSurvey& s, HintSolver::Lines&) {
       // At y 2 no wall stands in the way to the right, so the lane leaves the view without being
       // stopped.
       s.lanes.push_back({"Volcano", {2.0f, 2.0f}, {1.0f, 0.0f}, 0.15f});
   },
   [](const LayoutRules::Findings& f) -> const auto& {return f.volcanoLanes;
}
}
, {"a hint grazing the wall",
   [](LevelSurvey&, HintSolver::Lines& hint) {
       // Passes the wall's end at x 1.9, a mere 0.1 away.
       hint[0] = {{0.0f, -2.55f}, {1.9f, -0.3f}, {1.9f, 0.3f}, {0.0f, 3.0f}};
   },
   [](const LayoutRules::Findings& f) -> const auto& {return f.hintNearWalls;
}
}
,
}
;
// Rounds the wall's end at x 2.3, which keeps 0.5 from it.
const HintSolver::Lines clearHint{{{0.0f, -2.55f}, {2.3f, -0.5f}, {2.3f, 0.5f}, {0.0f, 3.0f}}};
{
    LevelSurvey survey = Corridor();
    // The unedited survey has to pass every rule first; otherwise a finding below could not be put
    // down to the case's own change.
    EXPECT_TRUE(LayoutRules::Check(survey, clearHint, hud).Clean());
}
for (const Case& c : cases) {
    // Survey and hint are made afresh for each case, so edits do not pile up.
    LevelSurvey survey = Corridor();
    HintSolver::Lines hint = clearHint;
    c.change(survey, hint);
    const LayoutRules::Findings findings = LayoutRules::Check(survey, hint, hud);
    // Looks at the chosen rule's list alone; findings under other rules do not fail the case.
    EXPECT_EQ(c.rule(findings).size(), 1u) << c.what;
}
// A volcano aimed at a wall named as its stop is fine.
LevelSurvey survey = Corridor();
// Piece 2 is the wall. The lane is the same one that was a finding above, so the name alone makes
// the difference.
survey.pieces[2].name = LayoutRules::STOP_NAME;
survey.lanes.push_back({"Volcano", {-0.5f, -1.5f}, {0.0f, 1.0f}, 0.15f});
EXPECT_TRUE(LayoutRules::Check(survey, clearHint, hud).volcanoLanes.empty());
}

// An empty answer means the levels differ; otherwise the text says how the copy was made. A shift
// of 0.2 is still a copy and one of 0.6 is not.
TEST(LevelLikenessTest, MirroredOrNudgedLevelsAreCopiesOthersAreNot) {
    const auto original = LevelLikeness::ShapesOf(Corridor());
    auto shapes = [&](std::function<void(LevelLikeness::Shape&)> change) {
        auto copy = original;
        for (auto& shape : copy) change(shape);
        return copy;
    };
    // Mirroring moves the wall's centre from x -0.5 to 0.5, further than the 0.6 shift that is
    // already too much, so this copy can be found only by flipping it back.
    EXPECT_EQ(LevelLikeness::Compare(original, shapes([](auto& s) { s.center.x = -s.center.x; })),
              "mirrored left to right");
    EXPECT_EQ(LevelLikeness::Compare(original, shapes([](auto& s) { s.center.x += 0.2f; })), "as is");
    EXPECT_EQ(LevelLikeness::Compare(original, shapes([](auto& s) { s.center.y = -s.center.y; })),
              "mirrored top to bottom");
    EXPECT_EQ(LevelLikeness::Compare(original, shapes([](auto& s) { s.center.x += 0.6f; })), "");
    auto moreWalls = original;
    // The original shapes have not moved, yet one extra wall is enough to make it another level.
    moreWalls.push_back({"wall", {1.0f, 1.0f}, {1.0f, 0.2f}});
    EXPECT_EQ(LevelLikeness::Compare(original, moreWalls), "");
}

TEST(HintSolverCheckTest, LinesOutsideTheWorldOrTooLongAreRefused) {
    struct Case {
        const char* what;
        HintSolver::Lines lines;
        bool refused;
    };
    // The limit itself is still inside, as the case on the edge shows; 0.1 beyond it is refused.
    const float far = HintSolver::kWorldHalfExtent;
    // NaN fails every ordered comparison, so a range test that looks for values beyond the limit
    // would let it through; it has a case of its own for that reason. Six hundred points on one
    // spot are accepted, as they add no length.
    const std::vector<Case> cases{
        {"an ordinary line", {{{0, 0}, {0, 3}}}, false},
        {"a point on the world's edge", {{{0, 0}, {far, 0}}}, false},
        {"a point past it", {{{0, 0}, {far + 0.1f, 0}}}, true},
        {"a point at 1e7", {{{0, 0}, {1e7f, 2}}}, true},
        {"not a number", {{{0, 0}, {std::nanf(""), 2}}}, true},
        {"infinity", {{{0, 0}, {0, INFINITY}}}, true},
        {"a line of no point", {{}}, true},
        {"back and forth for too many samples", {std::vector<engine::Vec2>(600, engine::Vec2{})}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!HintSolver::CheckLines(c.lines).empty(), c.refused) << c.what;
    }
    // A zigzag across the world: every segment is sampled, so its length counts.
    std::vector<engine::Vec2> zigzag;
    // Sixty points make 59 segments, each twice the half extent long. All of them lie on the
    // permitted edge, so length is the one ground for refusal.
    for (int i = 0; i < 60; ++i) zigzag.push_back({i % 2 ? far : -far, 0.0f});
    // Checks the wording too, so that a refusal on other grounds does not pass.
    EXPECT_NE(HintSolver::CheckLines({zigzag}).find("finger samples"), std::string::npos);
}

}  // namespace
