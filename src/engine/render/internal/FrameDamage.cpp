/*
 * Compares each frame's commands with those kept from the call before and boxes in whatever has no
 * still match, at its old place as well as its new one, since what a command leaves behind must be
 * painted over. The box becomes one pixel rectangle, or the whole output when it grows too large.
 * Each call then stores its own frame for the next comparison, so frames must be given in the
 * order they are shown.
 */
#include "engine/render/internal/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/render/internal/StillCommands.h"

namespace engine {

namespace {

// Widens the box to the bounds of every command not marked still.
void AddMoved(const std::vector<bool>& still, const std::vector<Rect>& bounds, float& left, float& top,
              float& right, float& bottom) {
    for (std::size_t i = 0; i < still.size() && i < bounds.size(); ++i) {
        const Rect& r = bounds[i];
        // An empty rectangle touches no pixels, yet its corner would still stretch the box.
        if (still[i] || r.w <= 0.0f || r.h <= 0.0f) {
            continue;
        }
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
}

}  // namespace

FrameDamage::Area FrameDamage::Next(const std::vector<DrawCommand>& commands, const std::vector<Rect>& bounds,
                                    const LayerPlan::View& view) {
    const bool sameView = hasPrevious_ && view == previousView_;
    const StillCommands::Match match =
        sameView ? StillCommands::Find(commands, previous_) : StillCommands::Match{};
    still_ = sameView ? match.now : std::vector<bool>(commands.size(), false);
    Area area;
    // After a Forget only this part is skipped: the still marks above are computed all the same.
    if (known_ && sameView) {
        // The box starts inside out, so the first moved command sets all four sides. If nothing
        // moved on a 540 wide output, x0 becomes 539 and x1 becomes 1, and the rectangle stays
        // empty.
        float left = static_cast<float>(view.width);
        float top = static_cast<float>(view.height);
        float right = 0.0f;
        float bottom = 0.0f;
        AddMoved(match.now, bounds, left, top, right, bottom);
        AddMoved(match.before, previousBounds_, left, top, right, bottom);
        // Out to whole pixels, and a pixel more: a shape's soft edge may
        // reach into the pixel beyond its bounds.
        const float x0 = std::max(0.0f, std::floor(left) - 1.0f);
        const float y0 = std::max(0.0f, std::floor(top) - 1.0f);
        const float x1 = std::min(static_cast<float>(view.width), std::ceil(right) + 1.0f);
        const float y1 = std::min(static_cast<float>(view.height), std::ceil(bottom) + 1.0f);
        area.whole = false;
        if (x1 > x0 && y1 > y0) {
            area.rect = {x0, y0, x1 - x0, y1 - y0};
        }
        const float output = static_cast<float>(view.width) * static_cast<float>(view.height);
        // At 540 by 960 the output has 518400 pixels, so a rectangle above 259200 turns whole;
        // exactly half stays partial.
        area.whole = area.rect.w * area.rect.h > kWholeFrom * output;
        if (area.whole) {
            area.rect = {};
        }
    }
    previous_ = commands;
    previousBounds_ = bounds;
    previousView_ = view;
    hasPrevious_ = true;
    known_ = true;
    return area;
}

}  // namespace engine
