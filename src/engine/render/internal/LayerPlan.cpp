/*
 * Keeps a copy of the commands drawn into the picture and, for each frame, checks that they still
 * occur in order and can still be drawn first. If so, the picture is used again; otherwise the
 * commands that stood still and can be lifted become the new picture. A decline leaves the stored
 * commands in place, so the same choice is not offered again every frame, while forgetting drops
 * them.
 */
#include "engine/render/internal/LayerPlan.h"

#include <algorithm>

namespace engine {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
    return a.w > 0.0f && a.h > 0.0f && b.w > 0.0f && b.h > 0.0f && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

std::size_t LayerPlan::Count(const std::vector<bool>& marks) {
    return static_cast<std::size_t>(std::count(marks.begin(), marks.end(), true));
}

std::vector<bool> LayerPlan::Liftable(const std::vector<bool>& wanted, const std::vector<Rect>& bounds) {
    std::vector<bool> lifted(wanted.size(), false);
    std::vector<Rect> leftOut;  // what is drawn after the picture, so far
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        const Rect area = i < bounds.size() ? bounds[i] : Rect{};
        const bool touched =
            std::any_of(leftOut.begin(), leftOut.end(), [&](const Rect& r) { return Overlap(r, area); });
        // With a still wall, a moving sprite and a still button in that order, the button is
        // lifted only if it clears the sprite's bounds. If it overlaps, it is left out too and
        // joins the list, so it can hold back still commands drawn after it.
        if (wanted[i] && !touched) {
            lifted[i] = true;
        } else if (area.w > 0.0f && area.h > 0.0f) {
            leftOut.push_back(area);
        }
    }
    return lifted;
}

std::vector<bool> LayerPlan::FindPictured(const std::vector<DrawCommand>& commands) const {
    std::vector<bool> marks(commands.size(), false);
    std::size_t next = 0;
    // One forward pass is enough because order matters: new commands may appear between the
    // pictured ones, but a pictured command that is gone or has changed places leaves `next` short
    // of the end.
    for (std::size_t i = 0; i < commands.size() && next < pictured_.size(); ++i) {
        if (commands[i] == pictured_[next]) {
            marks[i] = true;
            ++next;
        }
    }
    return next == pictured_.size() ? marks : std::vector<bool>{};
}

LayerPlan::Step LayerPlan::Next(const DrawList& list, const View& view, const std::vector<Rect>& bounds,
                                const std::vector<bool>& still) {
    const std::vector<DrawCommand>& commands = list.Commands();
    const std::vector<bool> candidates = Liftable(still, bounds);
    const std::size_t worth = Count(candidates);
    if (hasPicture_ && view == picturedView_) {
        // With 10 commands in the picture, it is kept while at most 17 could be lifted; the 18th
        // brings a redraw.
        std::vector<bool> marks = FindPictured(commands);
        // The picture holds while nothing drawn after it reaches under a
        // command it shows.
        if (!marks.empty() && Liftable(marks, bounds) == marks && worth < pictured_.size() + kWorthGrowing) {
            // The declined commands are still tracked, so a new offer is made only when they
            // change or enough others join them.
            if (declined_) {
                return {};
            }
            return {Action::Draw, pictured_.size(), std::move(marks)};
        }
    }
    if (worth < kFewestCommands) {
        Forget();
        return {};
    }
    pictured_.clear();
    // `candidates` has the length of `still`, so the caller must pass one mark for each command.
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (candidates[i]) {
            pictured_.push_back(commands[i]);
        }
    }
    picturedView_ = view;
    hasPicture_ = true;
    // A new set of commands is offered afresh, whatever was decided about the last one.
    declined_ = false;
    return {Action::Redraw, worth, candidates};
}

void LayerPlan::Decline() {
    declined_ = true;
}

void LayerPlan::Forget() {
    hasPicture_ = false;
    declined_ = false;
    pictured_.clear();
}

}  // namespace engine
