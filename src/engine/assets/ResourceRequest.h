#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Template;

// One asynchronous load from the resource store. Completed on the main
// thread, in a frame after the one that asked (AssetsSystem::FrameStart);
// the callback runs then, after IsDone turns true.
class ResourceRequest {
public:
    using Callback = std::function<void(const ResourceRequest&)>;

    ResourceRequest(std::string key, Callback onDone) : key_(std::move(key)), onDone_(std::move(onDone)) {}
    ResourceRequest(const ResourceRequest&) = delete;
    ResourceRequest& operator=(const ResourceRequest&) = delete;

    const std::string& Key() const { return key_; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return asset_ != nullptr; }
    // Null until done, and after a failed load.
    const std::shared_ptr<const Template>& Asset() const { return asset_; }
    // Why the load failed ("" on success).
    const std::string& Error() const { return error_; }

private:
    friend class ResourceStore;
    void Complete(std::shared_ptr<const Template> asset, std::string error);

    std::string key_;
    Callback onDone_;
    std::shared_ptr<const Template> asset_;
    std::string error_;
    bool done_ = false;
};

}  // namespace engine
