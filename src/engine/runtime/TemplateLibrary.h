#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/TemplateResult.h"

namespace engine {

class Template;

// Templates by key under one folder: "Prefabs/LineMen" is the file
// "<root>/Prefabs/LineMen.json". A key never leaves the folder. Loads by
// key are cached until unloaded. The cache is main-thread only; the root,
// the key rules and LoadUncached may be used from any thread.
class TemplateLibrary {
public:
    explicit TemplateLibrary(std::filesystem::path root,
                             const ComponentRegistry& registry = ComponentRegistry::Global());
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;

    // A check the owner adds on top of the template format (a game checks its
    // levels against the contract its code relies on): given the key and the
    // loaded template, the reasons it must be refused, or "". Runs on every
    // load by key, cached or not, before the template is cached or handed
    // out, also on worker threads: it must only read. Set before the first load.
    using ContentCheck = std::function<std::string(std::string_view key, const Template& loaded)>;
    void SetContentCheck(ContentCheck check) { contentCheck_ = std::move(check); }
    std::string CheckContent(std::string_view key, const Template& loaded) const {
        return contentCheck_ ? contentCheck_(key, loaded) : std::string();
    }

    const std::filesystem::path& Root() const { return root_; }
    const ComponentRegistry& Registry() const { return registry_; }

    // Why `key` is not an acceptable key, or "": empty, absolute, "..",
    // backslashes, NUL or other control characters, empty segments.
    static std::string CheckKey(std::string_view key);
    // `key` in quotes, control characters escaped: for messages.
    static std::string Quoted(std::string_view key);
    // The file for `key`, or nothing (with the reason) for a refused key.
    std::optional<std::filesystem::path> PathOf(std::string_view key, std::string* reason = nullptr) const;
    // The key is acceptable and its file exists.
    bool Contains(std::string_view key) const;

    // Cached; a refusal is logged as an error and gives a null value.
    TemplateResult Load(std::string_view key);
    // A fresh load sharing nothing with the cache; never logs.
    TemplateResult LoadUncached(std::string_view key);

    std::shared_ptr<const Template> Cached(std::string_view key) const;
    // Keeps the first template cached under a key: pointers already handed out stay current.
    void Adopt(std::string key, std::shared_ptr<const Template> loaded);
    // Forgets the cached template; instances and holders keep theirs.
    void Unload(std::string_view key);

private:
    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache_;
    ContentCheck contentCheck_;
};

}  // namespace engine
