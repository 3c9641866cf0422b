#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/runtime/Layers.h"
#include "engine/runtime/World.h"

namespace assetstest {

inline std::filesystem::path FixtureRoot() {
    engine::Layers::Register("Player");
    engine::Layers::Register("Toilet");
    return std::filesystem::path(LOOLINE_CONTENT_DIR).parent_path() / "tests" / "fixtures" / "assets";
}

// Frames until `done` holds, giving worker threads real time in between;
// the number of frames run, or -1 if it never held.
inline int RunUntil(engine::World& world, const std::function<bool()>& done, int maxFrames = 500) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
        world.Tick(1.0f / 60.0f);
        if (done()) {
            return frame;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
}

}  // namespace assetstest
