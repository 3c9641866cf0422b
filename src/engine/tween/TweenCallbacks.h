#pragma once

#include <functional>
#include <utility>

namespace engine {

// What a tween or sequence calls as it plays. All run on the main thread
// inside TweenSystem::AdvanceTweens, or inside the Kill that ends the tween.
struct TweenCallbacks {
    std::function<void()> onUpdate;    // every frame it moved, after the value was set
    std::function<void()> onComplete;  // once, after the end value was set
    std::function<void()> onKill;      // once, when it ends for any reason (last)

    // Runs a stored callback. It is moved out while it runs, so it may replace
    // itself (the new one is kept) or kill its own tween without being freed
    // under its own feet.
    static void Run(std::function<void()>& stored) {
        if (!stored) {
            return;
        }
        std::function<void()> running = std::move(stored);
        stored = nullptr;
        running();
        if (!stored) {
            stored = std::move(running);
        }
    }
};

}  // namespace engine
