#pragma once

#include <vector>

#include "engine/render/DrawCommand.h"
#include "engine/render/Rect.h"
#include "engine/render/internal/LayerPlan.h"

namespace engine {

// Where a frame differs from the one before it: the pixels of every command
// that moved, came or went, where it was and where it is. Without a GPU
// each pixel drawn and shown costs, and on a level only the walkers and
// the traps move, so a window that keeps its last frame need draw and show
// only this part.
class FrameDamage {
public:
    struct Area {
        bool whole = true;
        Rect rect;  // whole pixels inside the output; empty when nothing changed

        bool operator==(const Area&) const = default;
        bool Empty() const { return !whole && (rect.w <= 0.0f || rect.h <= 0.0f); }
    };

    // Past this share of the output, drawing the frame whole costs no more.
    static constexpr float kWholeFrom = 0.5f;

    // `bounds`: the pixels each command of the frame touches. The first
    // frame, and any after a change of view or a Forget, is whole.
    Area Next(const std::vector<DrawCommand>& commands, const std::vector<Rect>& bounds,
              const LayerPlan::View& view);
    // What the output shows is no longer the last frame.
    void Forget() { known_ = false; }
    // For each command of the frame last given to Next, whether it stood
    // still since the frame before, in the same view (after a Forget too:
    // the commands are still known).
    const std::vector<bool>& StoodStill() const { return still_; }

private:
    std::vector<DrawCommand> previous_;
    std::vector<Rect> previousBounds_;
    LayerPlan::View previousView_;
    bool hasPrevious_ = false;
    bool known_ = false;
    std::vector<bool> still_;
};

}  // namespace engine
