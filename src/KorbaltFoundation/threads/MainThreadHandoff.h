#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "engine/runtime/Ref.h"

namespace KorbaltFoundation::Ads {

// Runs work on the main thread for an owner that may be gone by then:
// directly when already there, else through KBTMainThreadDispatcher, and
// never once the owner's life token has expired. Copies are safe to use
// from any thread.
class MainThreadHandoff {
public:
    MainThreadHandoff() = default;
    MainThreadHandoff(std::thread::id mainThread, std::weak_ptr<engine::LifeToken> owner)
        : mainThread_(mainThread), owner_(std::move(owner)) {}

    void Run(std::function<void()> work) const;
    bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    std::thread::id mainThread_;
    std::weak_ptr<engine::LifeToken> owner_;
};

}  // namespace KorbaltFoundation::Ads
