#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ResourceRequest.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/TemplateLibrary.h"
#include "engine/runtime/TemplateResult.h"

namespace engine {

class Template;

// Content by key under one folder: "Level/LevelMode/LevelMode_3" is the
// template "<root>/Level/LevelMode/LevelMode_3.json". Keys never leave the
// folder. Synchronous loads are cached; asynchronous ones read and validate
// on a worker thread and complete on the main thread in a later frame,
// when the world's AssetsSystem calls CompleteFinished. A missing or
// refused key logs an error and gives no asset; nothing throws.
// All members are main-thread only. Must outlive every world that uses it.
class ResourceStore {
public:
    enum class Caching {
        Keep,    // the loaded template joins the cache
        Bypass,  // the caller holds it; the cache is left as it was
    };

    explicit ResourceStore(std::filesystem::path root,
                           const ComponentRegistry& registry = ComponentRegistry::Global());
    // Waits for loads in flight; their callbacks never run.
    ~ResourceStore();
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    const std::filesystem::path& Root() const { return library_.Root(); }
    TemplateLibrary& Library() { return library_; }
    bool Exists(std::string_view key) const { return library_.Contains(key); }

    std::shared_ptr<const Template> Load(std::string_view key);
    std::shared_ptr<ResourceRequest> LoadAsync(std::string key, ResourceRequest::Callback onDone = {},
                                               Caching caching = Caching::Keep);
    // The text of "<root>/<key>.json" (data assets such as catalogs).
    std::optional<std::string> LoadText(std::string_view key) const;
    void Unload(std::string_view key) { library_.Unload(key); }

    // Runs `action` on the main thread at the next CompleteFinished.
    void Defer(std::function<void()> action);
    // Main thread, start of a frame: completes finished loads in request
    // order, then deferred actions. Work queued meanwhile waits a frame.
    void CompleteFinished();
    // Headless runs: CompleteFinished waits for every load in flight, so a
    // load always completes in the next frame and runs replay exactly.
    void SetWaitForLoads(bool wait) { waitForLoads_ = wait; }
    std::size_t PendingCount() const { return jobs_.size(); }
    // Waits for loads in flight and drops them with the deferred actions,
    // their callbacks never run: a store shared by worlds one after another
    // hands nothing of a finished world to the next.
    void AbandonPending();

private:
    struct Job {
        std::shared_ptr<ResourceRequest> request;
        std::future<TemplateResult> result;
        Caching caching;
    };

    bool IsFinished(const Job& job) const;
    void Complete(Job& job);

    TemplateLibrary library_;
    std::vector<Job> jobs_;
    std::vector<std::function<void()>> deferred_;
    bool waitForLoads_ = false;
};

}  // namespace engine
