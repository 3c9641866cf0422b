/*
 * Tells whether two levels have the same layout, possibly mirrored or turned. ShapesOf reduces a
 * survey to kinds, centres and sizes, and Compare tries four orientations through Matches,
 * returning the name of the first that fits or an empty string.
 */
#include "judge/LevelLikeness.h"

#include <algorithm>
#include <cmath>

std::vector<LevelLikeness::Shape> LevelLikeness::ShapesOf(const LevelSurvey& survey) {
    std::vector<Shape> shapes;
    for (const LevelSurvey::Piece& piece : survey.pieces) {
        shapes.push_back({piece.kind, piece.box.Center(), piece.box.Size()});
    }
    return shapes;
}

std::string LevelLikeness::Compare(const std::vector<Shape>& a, const std::vector<Shape>& b) {
    // Equal counts matter because Matches only checks that every shape of the first list finds a
    // partner.
    if (a.size() != b.size() || a.empty())
        return {};
    struct Way {
        engine::Vec2 flip;
        const char* name;
    };
    // The order decides the answer for symmetric layouts: one that fits unchanged is reported "as
    // is".
    for (const Way& way : {Way{{1, 1}, "as is"}, Way{{-1, 1}, "mirrored left to right"},
                           Way{{1, -1}, "mirrored top to bottom"}, Way{{-1, -1}, "turned half round"}}) {
        if (Matches(a, b, way.flip))
            return way.name;
    }
    return {};
}

// Greedy: each shape of `a` takes the nearest free shape of its kind in `b`.
bool LevelLikeness::Matches(const std::vector<Shape>& a, const std::vector<Shape>& b, engine::Vec2 flip) {
    std::vector<bool> used(b.size(), false);
    for (const Shape& shape : a) {
        // Flips about the origin, so (2, -1) mirrored left to right becomes (-2, -1). Sizes are
        // unaffected.
        const engine::Vec2 at{shape.center.x * flip.x, shape.center.y * flip.y};
        int best = -1;
        // Starting at the tolerance also makes it the distance limit.
        float bestDistance = TOLERANCE;
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (used[j] || b[j].kind != shape.kind)
                continue;
            const float size =
                std::max(std::abs(b[j].size.x - shape.size.x), std::abs(b[j].size.y - shape.size.y));
            const float distance = engine::Vec2::Distance(at, b[j].center);
            if (size <= TOLERANCE && distance <= bestDistance) {
                best = static_cast<int>(j);
                bestDistance = distance;
            }
        }
        if (best < 0)
            return false;
        used[best] = true;
    }
    return true;
}
