/*
 * Holds scene builders by index and a queue of requested loads. Valid requests end up in
 * LoadAsync(int), which only queues them. Update later takes at most one from the front, and
 * Activate clears the old scene and runs the new builder. A front request that is held back also
 * holds back those behind it.
 */
#include "engine/runtime/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/runtime/IndexOfName.h"
#include "engine/runtime/World.h"

namespace engine {

int SceneManager::Register(std::string name, Builder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(scenes_.size()) - 1;
}

int SceneManager::IndexOf(std::string_view name) const {
    return IndexOfName(scenes_, name);
}

const std::string& SceneManager::ActiveName() const {
    static const std::string none;
    return active_ >= 0 ? scenes_[active_].name : none;
}

bool SceneManager::Load(std::string_view name) {
    // Dropping the operation here leaves the queue as its sole holder, which Update reads as no
    // need to wait.
    return LoadAsync(name) != nullptr;
}

bool SceneManager::Load(int index) {
    return LoadAsync(index) != nullptr;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(std::string_view name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' is not registered");
        return nullptr;
    }
    return LoadAsync(index);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(int index) {
    if (index < 0 || index >= SceneCount()) {
        Log::Error("Scene index " + std::to_string(index) + " is not registered");
        return nullptr;
    }
    auto operation = std::make_shared<SceneLoadOperation>();
    pending_.push_back({index, operation, world_.Time().FrameCount()});
    return operation;
}

void SceneManager::Update() {
    // One scene change per frame, in request order.
    if (pending_.empty()) {
        return;
    }
    Pending& next = pending_.front();
    if (world_.Time().FrameCount() > next.requestedFrame) {
        next.operation->progress_ = 0.9f;
    }
    bool immediate = next.operation.use_count() == 1;  // a plain Load: nobody holds the operation
    // A held operation requested in frame 7 gets 0.9 in frame 8 and, if allowed, activates in that
    // same call.
    if (!immediate && (next.operation->progress_ < 0.9f || !next.operation->allowActivation_)) {
        return;
    }
    Pending load = std::move(next);
    // The entry leaves the queue before the builder runs, since a builder that requests a load
    // appends to pending_.
    pending_.erase(pending_.begin());
    Activate(load.index);
    load.operation->progress_ = 1.0f;
    load.operation->done_ = true;
}

void SceneManager::Activate(int index) {
    world_.DestroyAllInScene(false);
    world_.FlushDestroys();
    // Set before the builder runs, so the builder already sees the new scene as active.
    active_ = index;
    scenes_[index].builder(world_);
}

}  // namespace engine
