/*
 * Checks a surveyed level against five layout rules and collects a readable line of text for each
 * breach. Check runs the rules one after another on the same Findings; each rule fills its own
 * list and reads none of the others, so their order does not matter. Most tests compare
 * axis-aligned boxes, while the volcano and hint rules step along a path in small increments.
 */
#include "judge/LayoutRules.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// The boxes must share more than the tolerance on both axes. At 0, boxes that merely touch do not
// overlap; at 0.02, a shared strip 0.01 wide is ignored.
bool Overlap(const engine::Bounds& a, const engine::Bounds& b, float tolerance) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > tolerance &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > tolerance;
}

// Shared edges count as inside.
bool Inside(const engine::Bounds& inner, const engine::Bounds& outer) {
    return inner.min.x >= outer.min.x && inner.max.x <= outer.max.x && inner.min.y >= outer.min.y &&
           inner.max.y <= outer.max.y;
}

float BoxDistance(engine::Vec2 p, const engine::Bounds& box) {
    const float dx = std::max({box.min.x - p.x, 0.0f, p.x - box.max.x});
    const float dy = std::max({box.min.y - p.y, 0.0f, p.y - box.max.y});
    return std::sqrt(dx * dx + dy * dy);
}

// Compares boxes by value with a small allowance, which is how CheckHint recognises a wall that is
// also listed as a door.
bool SameBox(const engine::Bounds& a, const engine::Bounds& b) {
    return std::abs(a.min.x - b.min.x) < 1e-4f && std::abs(a.min.y - b.min.y) < 1e-4f &&
           std::abs(a.max.x - b.max.x) < 1e-4f && std::abs(a.max.y - b.max.y) < 1e-4f;
}

// Rounds to two decimals to keep messages short: 1.236 is printed as 1.24.
std::string At(engine::Vec2 p) {
    std::ostringstream out;
    out << "(" << std::round(p.x * 100.0f) / 100.0f << ", " << std::round(p.y * 100.0f) / 100.0f << ")";
    return out.str();
}

std::string Label(const LevelSurvey::Piece& piece) {
    return piece.kind + " " + piece.name + " at " + At(piece.box.Center());
}

}  // namespace

// A list added to Findings must be added here too, or its breaches would not count.
bool LayoutRules::Findings::Clean() const {
    return underHud.empty() && outsideView.empty() && overlaps.empty() && volcanoLanes.empty() &&
           hintNearWalls.empty();
}

LayoutRules::Findings LayoutRules::Check(const LevelSurvey& survey,
                                         const std::vector<std::vector<engine::Vec2>>& hint,
                                         const std::vector<HudElement>& hud) {
    Findings findings;
    CheckHud(survey, hud, findings);
    CheckView(survey, findings);
    CheckOverlaps(survey, findings);
    CheckLanes(survey, findings);
    CheckHint(survey, hint, findings);
    return findings;
}

void LayoutRules::CheckHud(const LevelSurvey& survey, const std::vector<HudElement>& hud, Findings& out) {
    for (const LevelSurvey::Piece& piece : survey.pieces) {
        for (const HudElement& element : hud) {
            // An element shown only in timed levels covers nothing in the others.
            if (element.timedOnly && !survey.IsTimed())
                continue;
            if (Overlap(piece.box, element.box, 0.0f))
                out.underHud.push_back(Label(piece) + " under " + element.name);
        }
    }
}

void LayoutRules::CheckView(const LevelSurvey& survey, Findings& out) {
    for (const LevelSurvey::Piece& piece : survey.pieces) {
        const bool matters =
            piece.kind == "character" || piece.kind == "toilet" || piece.kind == "toilet_other";
        if (matters && !Inside(piece.box, VIEW))
            out.outsideView.push_back(Label(piece));
    }
}

void LayoutRules::CheckOverlaps(const LevelSurvey& survey, Findings& out) {
    const auto& pieces = survey.pieces;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Starting after i visits each pair once and keeps a piece from being compared with
        // itself.
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            if (pieces[i].isWall && pieces[j].isWall)
                continue;
            if (Overlap(pieces[i].box, pieces[j].box, OVERLAP_TOLERANCE)) {
                out.overlaps.push_back(Label(pieces[i]) + " overlaps " + Label(pieces[j]));
            }
        }
    }
}

// The lane is the strip a bullet sweeps from its spawn point on; it ends
// at the first wall it meets, which must be the volcano's stop.
void LayoutRules::CheckLanes(const LevelSurvey& survey, Findings& out) {
    constexpr float kStep = 0.02f;
    constexpr float kFarthest = 12.0f;
    for (const LevelSurvey::Lane& lane : survey.lanes) {
        const engine::Vec2 dir = lane.direction;
        // Without a direction the bullet would stay at its spawn point, so the lane is reported
        // and not traced.
        if (dir.Length() < 1e-4f) {
            out.volcanoLanes.push_back("volcano " + lane.volcano + " has no direction");
            continue;
        }
        const LevelSurvey::Piece* hit = nullptr;
        std::vector<const LevelSurvey::Piece*> met;
        // Moves a bullet-sized box along the lane until it meets a wall, leaves the view or
        // reaches the limit. The distance multiplies the direction as given, so step and limit are
        // in world units when its length is one.
        for (float d = 0.0f; d < kFarthest && !hit; d += kStep) {
            const engine::Vec2 center = lane.spawn + dir * d;
            const engine::Bounds bullet{{center.x - lane.halfWidth, center.y - lane.halfWidth},
                                        {center.x + lane.halfWidth, center.y + lane.halfWidth}};
            for (const LevelSurvey::Piece& piece : survey.pieces) {
                if (!Overlap(bullet, piece.box, 0.0f))
                    continue;
                if (piece.isWall) {
                    hit = &piece;
                    break;
                }
                // A piece wider than one step is met many times in a row, so it is noted once, by
                // address. The addresses stay valid because the survey is not changed here.
                if (std::find(met.begin(), met.end(), &piece) == met.end())
                    met.push_back(&piece);
            }
            // Tested after the pieces, so a wall touched in the very step that leaves the view
            // still counts.
            if (!Overlap(bullet, VIEW, 0.0f))
                break;
        }
        for (const LevelSurvey::Piece* piece : met) {
            // A bullet can overlap its own volcano near the spawn point, which is no obstacle.
            if (piece->kind == "volcano" && piece->name == lane.volcano)
                continue;
            out.volcanoLanes.push_back("volcano " + lane.volcano + " fires through " + Label(*piece));
        }
        // Reaching no wall and reaching a wall of another name are separate findings; a wall with
        // the expected name adds none.
        if (!hit) {
            out.volcanoLanes.push_back("volcano " + lane.volcano + " fires off the screen: no " + STOP_NAME);
        } else if (hit->name != STOP_NAME) {
            out.volcanoLanes.push_back("volcano " + lane.volcano + " fires into " + Label(*hit) + ", not a " +
                                       STOP_NAME);
        }
    }
}

void LayoutRules::CheckHint(const LevelSurvey& survey, const std::vector<std::vector<engine::Vec2>>& hint,
                            Findings& out) {
    constexpr float kStep = 0.02f;
    for (std::size_t n = 0; n < hint.size(); ++n) {
        // Starting at infinity means that a line with fewer than two points, or a level without
        // walls other than doors, produces no finding.
        float closest = INFINITY;
        engine::Vec2 where{};
        const auto& line = hint[n];
        for (std::size_t i = 1; i < line.size(); ++i) {
            const float length = engine::Vec2::Distance(line[i - 1], line[i]);
            // Samples lie close enough to catch a near pass between two points: a length of 0.05
            // gives 2 steps, 0.025 apart. A segment of no length still gets one step, which avoids
            // dividing by zero.
            const int steps = std::max(1, static_cast<int>(length / kStep));
            for (int k = 0; k <= steps; ++k) {
                const engine::Vec2 p =
                    engine::Vec2::Lerp(line[i - 1], line[i], static_cast<float>(k) / steps);
                for (const engine::Bounds& wall : survey.walls) {
                    const bool door = std::any_of(survey.doors.begin(), survey.doors.end(),
                                                  [&](const engine::Bounds& d) { return SameBox(d, wall); });
                    if (door)
                        continue;
                    const float d = BoxDistance(p, wall);
                    // Only the closest approach of the whole line is kept, so each hint line
                    // yields at most one finding, with the place where it happens.
                    if (d < closest) {
                        closest = d;
                        where = p;
                    }
                }
            }
        }
        if (closest < HINT_WALL_CLEARANCE) {
            std::ostringstream text;
            text << "hint line " << n << " passes " << std::round(closest * 100.0f) / 100.0f
                 << " from a wall at " << At(where);
            out.hintNearWalls.push_back(text.str());
        }
    }
}
