#include "engine/render/LineRenderer.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(count, 0))); }

void LineRenderer::SetPosition(int index, Vec2 position) {
    if (index >= 0 && index < PositionCount()) {
        positions_[static_cast<size_t>(index)] = position;
    }
}

Vec2 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions_[static_cast<size_t>(index)] : Vec2{};
}

void LineRenderer::Collect(DrawList& list, const SpriteAtlas& /*atlas*/) const {
    if (positions_.empty() || width_ <= 0.0f) {
        return;
    }
    PolylineShape line{positions_, width_, gradient_, loop_};
    if (worldSpace_) {
        list.Add(std::move(line), SortingLayer(), OrderInLayer());
    } else {
        AddPlaced(list, std::move(line));
    }
}

}  // namespace engine
