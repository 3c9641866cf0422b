#include "engine/render/internal/LayerPlan.h"

#include <algorithm>

namespace engine {

std::size_t LayerPlan::SharedPrefix(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b) {
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

LayerPlan::Step LayerPlan::Next(const DrawList& list, const View& view) {
    const std::vector<DrawCommand>& commands = list.Commands();
    const std::size_t still = view == previousView_ ? SharedPrefix(commands, previous_) : 0;
    previous_ = commands;
    previousView_ = view;
    const bool pictureHolds = hasPicture_ && view == picturedView_ && pictured_.size() <= commands.size() &&
                              std::equal(pictured_.begin(), pictured_.end(), commands.begin());
    if (pictureHolds && still < pictured_.size() + kWorthGrowing) {
        return declined_ ? Step{} : Step{Action::Draw, pictured_.size()};
    }
    if (still < kFewestCommands) {
        Forget();
        return {};
    }
    pictured_.assign(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(still));
    picturedView_ = view;
    hasPicture_ = true;
    declined_ = false;
    return {Action::Redraw, still};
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
