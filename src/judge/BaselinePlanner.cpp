/*
 * Plans finger lines for every character of a surveyed level, at three degrees of care.
 * Assignments lists ways to share out the toilets, and Lines turns one of them into a line per
 * character. Straight lines are made directly; the other kinds go through Plan, which searches a
 * grid and then shortens the route. FingerOk decides whether a point is allowed, both for grid
 * cells and, through SegmentOk, for the shortened segments, so the clearance rules live in one
 * place.
 */
#include "judge/BaselinePlanner.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <queue>

namespace {

// On each axis at most one of the two differences is positive, and zero wins between the edges, so
// a point inside is at distance 0. For a box from (0, 0) to (1, 1), the point (4, 5) gives dx 3,
// dy 4 and distance 5.
float BoxDistance(engine::Vec2 p, const engine::Bounds& box) {
    const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
    const float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
    return std::sqrt(dx * dx + dy * dy);
}

// A positive shrink pulls every edge inwards, so a box narrower than twice the shrink contains no
// point.
bool InBox(engine::Vec2 p, const engine::Bounds& box, float shrink) {
    return p.x >= box.min.x + shrink && p.x <= box.max.x - shrink && p.y >= box.min.y + shrink &&
           p.y <= box.max.y - shrink;
}

}  // namespace

// The settings of one planning run, passed down to the point and segment tests.
struct BaselinePlanner::Field {
    bool careful = false;
    int toilet = -1;  // the toilet the line goes to: the others are kept clear
};

const char* BaselinePlanner::Name(Kind kind) {
    switch (kind) {
        case Kind::Straight:
            return "straight";
        case Kind::Walls:
            return "walls";
        case Kind::Careful:
            return "careful";
    }
    return "";
}

// The survey is kept by reference and must outlive the planner, while the swept boxes are held by
// the planner itself.
BaselinePlanner::BaselinePlanner(const LevelSurvey& survey, std::vector<engine::Bounds> swept)
    : survey_(survey), swept_(std::move(swept)) {}

std::vector<std::vector<int>> BaselinePlanner::Assignments(std::size_t most) const {
    std::vector<std::vector<int>> found;
    std::vector<int> chosen;
    std::vector<bool> taken(survey_.toilets.size(), false);
    // Depth first over the characters, each to a free toilet it may use.
    auto assign = [&](auto&& self, std::size_t walker) -> void {
        // Stops the whole search once enough assignments are found, so a level with many toilets
        // does not run through every permutation.
        if (found.size() >= most)
            return;
        // With two characters and two toilets open to both, the results are {0, 1} and then {1,
        // 0}. If some character has no toilet left, that branch adds nothing; with no characters
        // at all the single result is an empty assignment.
        if (walker == survey_.walkers.size()) {
            found.push_back(chosen);
            return;
        }
        for (std::size_t t = 0; t < survey_.toilets.size(); ++t) {
            if (taken[t] || !survey_.toilets[t].Accepts(survey_.walkers[walker].gender))
                continue;
            taken[t] = true;
            chosen.push_back(static_cast<int>(t));
            // The lambda gets itself as an argument because it cannot name itself while being
            // defined. Both changes made before the call are undone after it, so the next toilet
            // is tried from the same state.
            self(self, walker + 1);
            chosen.pop_back();
            taken[t] = false;
        }
    };
    assign(assign, 0);
    return found;
}

std::optional<std::vector<std::vector<engine::Vec2>>> BaselinePlanner::Lines(
    Kind kind, const std::vector<int>& assignment) const {
    std::vector<std::vector<engine::Vec2>> lines;
    for (std::size_t w = 0; w < survey_.walkers.size() && w < assignment.size(); ++w) {
        const engine::Vec2 start = survey_.walkers[w].Body();
        const int toilet = assignment[w];
        // Straight lines are not checked against anything, so this kind does not fail.
        if (kind == Kind::Straight) {
            lines.push_back({start, survey_.toilets[toilet].position});
            continue;
        }
        Field field;
        field.careful = kind == Kind::Careful;
        field.toilet = toilet;
        auto line = Plan(field, start, toilet);
        // One character without a route fails the whole assignment, and the lines already planned
        // are discarded.
        if (!line)
            return std::nullopt;
        lines.push_back(std::move(*line));
    }
    return lines;
}

bool BaselinePlanner::FingerOk(const Field& field, engine::Vec2 p) const {
    if (std::abs(p.x) > VIEW_HALF_WIDTH || std::abs(p.y) > VIEW_HALF_HEIGHT)
        return false;
    for (const engine::Bounds& wall : survey_.walls) {
        if (BoxDistance(p, wall) < WALL_CLEARANCE)
            return false;
    }
    for (std::size_t t = 0; t < survey_.toilets.size(); ++t) {
        // The target toilet is exempt because the line has to enter it.
        if (static_cast<int>(t) != field.toilet &&
            BoxDistance(p, survey_.toilets[t].box) < TOILET_CLEARANCE) {
            return false;
        }
    }
    if (!field.careful)
        return true;
    // Traps and monsters are measured from the body, which sits BODY_RAISE above the finger, while
    // the walls and toilets above are measured from the finger itself.
    const engine::Vec2 body = p + engine::Vec2{0.0f, LevelSurvey::BODY_RAISE};
    const float keep = LevelSurvey::BODY_RADIUS + TRAP_MARGIN;
    for (const engine::Bounds& trap : swept_) {
        if (BoxDistance(body, trap) < keep)
            return false;
    }
    for (const LevelSurvey::Circle& monster : survey_.monsters) {
        if (engine::Vec2::Distance(body, monster.center) < monster.radius + keep)
            return false;
    }
    return true;
}

bool BaselinePlanner::SegmentOk(const Field& field, engine::Vec2 a, engine::Vec2 b) const {
    // Samples both ends and the points between. A length of 0.1 gives 2 steps, so samples lie 0.05
    // apart. The minimum of one step avoids dividing by zero when both ends coincide.
    const int steps = std::max(1, static_cast<int>(engine::Vec2::Distance(a, b) / 0.04f));
    for (int k = 0; k <= steps; ++k) {
        if (!FingerOk(field, engine::Vec2::Lerp(a, b, static_cast<float>(k) / steps)))
            return false;
    }
    return true;
}

// A* over 8-connected grid cells from the start to any cell inside the
// toilet, then pulled: from each kept point, the furthest later cell that
// a straight segment reaches within the clearances.
std::optional<std::vector<engine::Vec2>> BaselinePlanner::Plan(const Field& field, engine::Vec2 start,
                                                               int toilet) const {
    const LevelSurvey::Goal& goal = survey_.toilets[toilet];
    // The extra one counts the cells on both edges: 5.4 / 0.05 gives 108 intervals and so 109
    // columns.
    const int columns = static_cast<int>(2.0f * VIEW_HALF_WIDTH / GRID) + 1;
    const int rows = static_cast<int>(2.0f * VIEW_HALF_HEIGHT / GRID) + 1;
    auto point = [&](int c, int r) {
        return engine::Vec2{-VIEW_HALF_WIDTH + c * GRID, -VIEW_HALF_HEIGHT + r * GRID};
    };
    auto clampCell = [](int v, int n) { return std::clamp(v, 0, n - 1); };
    // A start beyond the grid is moved to the nearest edge cell, which keeps the index valid.
    const int sc = clampCell(static_cast<int>(std::lround((start.x + VIEW_HALF_WIDTH) / GRID)), columns);
    const int sr = clampCell(static_cast<int>(std::lround((start.y + VIEW_HALF_HEIGHT) / GRID)), rows);
    const std::size_t cells = static_cast<std::size_t>(columns) * rows;
    std::vector<float> cost(cells, INFINITY);
    std::vector<int> came(cells, -1);
    // Clearance is worked out when a cell is first asked for and then remembered, since FingerOk
    // walks all the obstacles and neighbours ask about the same cell repeatedly.
    std::vector<signed char> open(cells, -1);  // -1 unknown, 0 blocked, 1 free
    auto index = [&](int c, int r) { return r * columns + c; };
    auto free = [&](int c, int r) {
        signed char& state = open[index(c, r)];
        if (state < 0)
            state = FingerOk(field, point(c, r)) ? 1 : 0;
        return state == 1;
    };
    using Entry = std::pair<float, int>;
    // std::greater puts the smallest estimate on top; the default order would expand the worst
    // cell first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    cost[index(sc, sr)] = 0.0f;
    frontier.push({engine::Vec2::Distance(point(sc, sr), goal.position), index(sc, sr)});
    int end = -1;
    while (!frontier.empty()) {
        const auto [estimate, at] = frontier.top();
        frontier.pop();
        const int c = at % columns;
        const int r = at / columns;
        // A cell is pushed again whenever a cheaper way to it is found, and the old entry stays
        // queued. Taking the remaining distance off the estimate gives back the cost at push time;
        // if that is above the current cost, the entry is outdated. The small allowance absorbs
        // rounding.
        if (estimate - engine::Vec2::Distance(point(c, r), goal.position) > cost[at] + 1e-4f)
            continue;
        if (InBox(point(c, r), goal.box, 0.05f)) {
            end = at;
            break;
        }
        for (int dc = -1; dc <= 1; ++dc) {
            for (int dr = -1; dr <= 1; ++dr) {
                const int nc = c + dc;
                const int nr = r + dr;
                if ((dc == 0 && dr == 0) || nc < 0 || nr < 0 || nc >= columns || nr >= rows)
                    continue;
                if (!free(nc, nr))
                    continue;
                const int next = index(nc, nr);
                const float step = (dc != 0 && dr != 0 ? 1.41421356f : 1.0f) * GRID;
                if (cost[at] + step >= cost[next])
                    continue;
                cost[next] = cost[at] + step;
                came[next] = at;
                frontier.push({cost[next] + engine::Vec2::Distance(point(nc, nr), goal.position), next});
            }
        }
    }
    if (end < 0)
        return std::nullopt;
    std::vector<engine::Vec2> cellsOnPath;
    // The start keeps -1 as its predecessor, because no route can improve on its cost of 0, and
    // that ends the walk back.
    for (int at = end; at >= 0; at = came[at]) cellsOnPath.push_back(point(at % columns, at / columns));
    std::reverse(cellsOnPath.begin(), cellsOnPath.end());
    // The grid only approximates both ends, so the exact start replaces its cell and the exact
    // toilet position is added.
    cellsOnPath.front() = start;
    cellsOnPath.push_back(goal.position);
    std::vector<engine::Vec2> path{start};
    std::size_t i = 0;
    while (i + 1 < cellsOnPath.size()) {
        // Tries the farthest point first and backs up. The direct neighbour is accepted without a
        // test, so each round moves forward and the loop ends.
        std::size_t j = cellsOnPath.size() - 1;
        while (j > i + 1 && !SegmentOk(field, cellsOnPath[i], cellsOnPath[j])) --j;
        path.push_back(cellsOnPath[j]);
        i = j;
    }
    return path;
}
