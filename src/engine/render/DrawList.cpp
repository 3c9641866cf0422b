/*
 * Gathers a frame's draw commands in one vector, clips a tail of it and sorts it by layer, then
 * order. ClipFrom goes by position, so it has to run before Sort moves the commands.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

DrawCommand& DrawList::Add(DrawCommand command) {
    commands_.push_back(std::move(command));
    // Valid until the next Add, which may reallocate the vector.
    return commands_.back();
}

DrawCommand& DrawList::Add(DrawShape shape, int layer, int order, DrawSpace space) {
    DrawCommand command;
    command.shape = std::move(shape);
    command.layer = layer;
    command.order = order;
    command.space = space;
    return Add(std::move(command));
}

void DrawList::Sort() {
    std::stable_sort(commands_.begin(), commands_.end(), [](const DrawCommand& x, const DrawCommand& y) {
        return x.layer != y.layer ? x.layer < y.layer : x.order < y.order;
    });
}

void DrawList::ClipFrom(size_t first, const Rect& clip) {
    for (size_t i = first; i < commands_.size(); ++i) {
        commands_[i].clipped = true;
        commands_[i].clip = clip;
    }
}

}  // namespace engine
