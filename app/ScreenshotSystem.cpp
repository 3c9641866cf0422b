#include "ScreenshotSystem.h"

#include "engine/render/Screenshot.h"
#include "engine/runtime/World.h"

void ScreenshotSystem::Render() {
    if (!armed_ || taken_ || world_.Time().RealTime() + 1e-9 < armedAt_) {
        return;
    }
    taken_ = true;
    succeeded_ = engine::Screenshot::Capture(backend_, path_);
}
