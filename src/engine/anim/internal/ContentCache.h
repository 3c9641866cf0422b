#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "engine/anim/ContentLoadResult.h"
#include "engine/runtime/TemplateLibrary.h"

namespace engine {

// Content files of one kind by key under a root: "skeletons/men" is
// "<root>/skeletons/men.json". Each key is read once; a refusal is kept too,
// so a bad file is not read again on every request. Safe to use from any
// thread; changing the root forgets everything read so far.
template <typename T>
class ContentCache {
public:
    using Loader = ContentLoadResult<T> (*)(const std::string& path);

    explicit ContentCache(Loader loader) : loader_(loader) {}

    void SetRoot(std::filesystem::path root) {
        std::lock_guard lock(mutex_);
        if (root != root_) {
            root_ = std::move(root);
            entries_.clear();
        }
    }

    // The data for `key`, or no data and an error naming the key and the reason.
    ContentLoadResult<T> Get(std::string_view key) {
        std::lock_guard lock(mutex_);
        if (auto found = entries_.find(key); found != entries_.end()) {
            return found->second;
        }
        ContentLoadResult<T> result = Load(key);
        entries_.emplace(std::string(key), result);
        return result;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }

private:
    ContentLoadResult<T> Load(std::string_view key) const {
        if (std::string reason = TemplateLibrary::CheckKey(key); !reason.empty()) {
            return {nullptr, "content key " + TemplateLibrary::Quoted(key) + ": " + reason};
        }
        if (root_.empty()) {
            return {nullptr,
                    "content key " + TemplateLibrary::Quoted(key) + ": no content root has been set"};
        }
        return loader_((root_ / (std::string(key) + ".json")).string());
    }

    Loader loader_;
    std::mutex mutex_;
    std::filesystem::path root_;
    std::map<std::string, ContentLoadResult<T>, std::less<>> entries_;
};

}  // namespace engine
