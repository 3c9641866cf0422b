/*
 * Serves templates and raw text by key, at once or through a queue of jobs. LoadAsync puts a
 * request and a future in jobs_; CompleteFinished later takes out the ready ones, hands each
 * result to its request and then runs the actions queued by Defer. Refused and already cached keys
 * go through the same queue, so LoadAsync itself never completes a request. Workers reach library_
 * through a raw pointer, so their jobs must end before the store does.
 */
#include "engine/assets/ResourceStore.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/runtime/Template.h"

namespace engine {
namespace {

// Wraps a result that is already known in a future that is ready at once, so it can be queued like
// a worker's.
std::future<TemplateResult> Ready(TemplateResult result) {
    std::promise<TemplateResult> promise;
    promise.set_value(std::move(result));
    return promise.get_future();
}

}  // namespace

ResourceStore::ResourceStore(std::filesystem::path root, const ComponentRegistry& registry)
    : library_(std::move(root), registry) {}

ResourceStore::~ResourceStore() {
    for (Job& job : jobs_) {
        job.result.wait();
    }
}

void ResourceStore::AbandonPending() {
    for (Job& job : jobs_) {
        job.result.wait();
    }
    jobs_.clear();
    deferred_.clear();
}

std::shared_ptr<const Template> ResourceStore::Load(std::string_view key) {
    return library_.Load(key).value;
}

std::shared_ptr<ResourceRequest> ResourceStore::LoadAsync(std::string key, ResourceRequest::Callback onDone,
                                                          Caching caching) {
    auto request = std::make_shared<ResourceRequest>(key, std::move(onDone));
    std::string reason;
    std::future<TemplateResult> result;
    // A refused key becomes a finished job with no template; the error is logged when Complete
    // handles it, not here.
    if (!library_.PathOf(key, &reason)) {
        result = Ready({nullptr, reason});
    } else if (auto cached = library_.Cached(key)) {
        result = Ready({std::move(cached), {}});
    } else {
        // The worker shares nothing with the main thread but the immutable
        // root and registry: LoadUncached touches no cache.
        result =
            std::async(std::launch::async, [library = &library_, key] { return library->LoadUncached(key); });
    }
    jobs_.push_back({request, std::move(result), caching});
    return request;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view key) const {
    std::string reason;
    auto file = library_.PathOf(key, &reason);
    if (!file) {
        Log::Error("Resources: " + TemplateLibrary::Quoted(key) + ": " + reason);
        return std::nullopt;
    }
    // Binary mode keeps the bytes as they are in the file, with no newline translation.
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        Log::Error("Resources: no resource " + TemplateLibrary::Quoted(key) + " (" + file->string() + ")");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

void ResourceStore::Defer(std::function<void()> action) {
    deferred_.push_back(std::move(action));
}

bool ResourceStore::IsFinished(const Job& job) const {
    // With waitForLoads_ set the job counts as finished unasked, and the get() in Complete does
    // the waiting.
    return waitForLoads_ || job.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void ResourceStore::CompleteFinished() {
    // Sorting comes before completing, because callbacks may call LoadAsync and grow jobs_. Both
    // lists keep request order: with A and C ready and B not, A then C complete and B stays.
    std::vector<Job> finished;
    std::vector<Job> pending;
    for (Job& job : jobs_) {
        (IsFinished(job) ? finished : pending).push_back(std::move(job));
    }
    jobs_ = std::move(pending);
    std::vector<std::function<void()>> deferred = std::move(deferred_);
    deferred_.clear();
    for (Job& job : finished) {
        Complete(job);
    }
    for (auto& action : deferred) {
        action();
    }
}

void ResourceStore::Complete(Job& job) {
    // get() empties the future, so a job can be completed only once.
    TemplateResult result = job.result.get();
    if (!result) {
        Log::Error("Resources: cannot load " + TemplateLibrary::Quoted(job.request->Key()) + ": " +
                   result.error);
    } else if (job.caching == Caching::Keep) {
        // A synchronous load may have cached it meanwhile: keep that one.
        library_.Adopt(job.request->Key(), result.value);
        result.value = library_.Cached(job.request->Key());
    }
    job.request->Complete(std::move(result.value), std::move(result.error));
}

}  // namespace engine
