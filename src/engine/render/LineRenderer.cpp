/*
 * Holds a line's points and style and turns them into a polyline shape for the draw list. Awake
 * settles the gradient from the template lists, and Collect only reads the state the setters left.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <atomic>
#include <string>

#include "engine/log/Log.h"
#include "engine/runtime/GameObject.h"

namespace engine {

// Keys start at 1 and stay distinct even when lines are made on several threads.
std::uint64_t LineRenderer::NewMeshKey() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void LineRenderer::Awake() {
    for (float& alpha : gradientAlphas_) {
        if (alpha < 0.0f || alpha > 1.0f) {
            Log::Error("LineRenderer on \"" + Object().Name() + "\": alphas must lie in 0..1 (got " +
                       std::to_string(alpha) + "); clamped");
            alpha = std::clamp(alpha, 0.0f, 1.0f);
        }
    }
    Gradient even = Gradient::Even(gradientColors_, gradientAlphas_);
    // Each half is replaced only if its list has entries: alphas {1, 0} alone fade the line out
    // and keep its colours.
    if (!gradientColors_.empty()) {
        gradient_.SetColorKeys(even.ColorKeys());
    }
    if (!gradientAlphas_.empty()) {
        gradient_.SetAlphaKeys(even.AlphaKeys());
    }
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count would become a huge size in the cast.
    positions_.resize(static_cast<size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, Vec2 position) {
    if (index >= 0 && index < PositionCount()) {
        positions_[static_cast<size_t>(index)] = position;
    }
}

Vec2 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < PositionCount() ? positions_[static_cast<size_t>(index)] : Vec2{};
}

void LineRenderer::Collect(DrawList& list, const SpriteAtlas& /*atlas*/) const {
    // A line with no length shows nothing, not a dot of its round caps: a
    // segment collapsed onto one point is how a game hides it.
    bool hasLength =
        std::any_of(positions_.begin(), positions_.end(), [&](Vec2 p) { return p != positions_.front(); });
    // With no positions any_of never calls the lambda, so front() is not touched.
    if (!hasLength || width_ <= 0.0f) {
        return;
    }
    PolylineShape line{positions_, width_, gradient_, loop_, meshKey_};
    if (worldSpace_) {
        list.Add(std::move(line), SortingLayer(), OrderInLayer());
    } else {
        AddPlaced(list, std::move(line));
    }
}

}  // namespace engine
