/*
 * Takes a single picture: once Render has tried a capture, Due stays false, even if that capture
 * failed.
 */
#include "ScreenshotSystem.h"

#include "engine/render/Screenshot.h"
#include "engine/runtime/World.h"

bool ScreenshotSystem::Due() const {
    // The small tolerance lets a clock whose summed steps land just under the armed moment still
    // count as having reached it.
    return armed_ && !taken_ && world_.Time().RealTime() + 1e-9 >= armedAt_;
}

void ScreenshotSystem::Render() {
    if (!Due()) {
        return;
    }
    taken_ = true;
    succeeded_ = engine::Screenshot::Capture(backend_, path_);
}
