#pragma once

#include <vector>

#include "engine/render/DrawCommand.h"

namespace engine {

// The commands of one frame. Renderers add to it in any order; the backend
// draws it after Sort().
class DrawList {
public:
    DrawCommand& Add(DrawCommand command);
    DrawCommand& Add(DrawShape shape, int layer = 0, int order = 0, DrawSpace space = DrawSpace::World);

    // Commands from `first` on are drawn inside `clip` only.
    void ClipFrom(size_t first, const Rect& clip);
    // Stable: equal (layer, order) keep their submission order.
    void Sort();
    void Clear() { commands_.clear(); }

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    size_t Size() const { return commands_.size(); }
    bool Empty() const { return commands_.empty(); }

private:
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
