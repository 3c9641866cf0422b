/*
 * Runs one frame through a series of early exits: a backend that wants no frames, a closed gate,
 * then a picture equal to the last one drawn. Only a frame that passes them all reaches the
 * backend.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/World.h"

namespace engine {

void RenderSystem::Render() {
    list_.Clear();
    drew_ = false;
    skipped_ = false;
    if (!backend_.WantsFrames()) {
        overlay_.Clear();
        return;
    }
    if (gate_ && !gate_()) {
        overlay_.Clear();
        skipped_ = true;
        // What the window shows is now unknown (hidden, or never presented).
        invalid_ = true;
        return;
    }
    Collect();
    if (skipUnchanged_ && SameAsLastDrawn()) {
        skipped_ = true;
        return;
    }
    // Read before drawing, because a backend that calls TakeShake resets it to zero, and the next
    // comparison needs the value used.
    const Vec2 shake = backend_.PendingShake();
    if (invalid_) {
        backend_.Invalidate();
    }
    backend_.Render(list_, camera_);
    drew_ = true;
    invalid_ = false;
    if (skipUnchanged_) {
        drawn_ = list_;
        drawnCamera_ = camera_;
        drawnViewport_ = backend_.Viewport();
        drawnShake_ = shake;
    }
}

void RenderSystem::Collect() {
    for (const Renderer* renderer : world_.FindObjectsOfType<Renderer>()) {
        renderer->Collect(list_, atlas_);
    }
    for (const DrawCommand& command : overlay_.Commands()) {
        list_.Add(command);
    }
    // Emptied here and on both early exits, so overlay commands never carry over into a later
    // frame.
    overlay_.Clear();
    list_.Sort();
}

bool RenderSystem::SameAsLastDrawn() const {
    return !invalid_ && backend_.PendingShake() == drawnShake_ && camera_ == drawnCamera_ &&
           backend_.Viewport() == drawnViewport_ && list_.Commands() == drawn_.Commands();
}

}  // namespace engine
