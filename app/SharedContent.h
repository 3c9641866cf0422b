#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ResourceStore;
class SpriteAtlas;
}  // namespace engine

// The content every headless session of one process reads the same way:
// the sprite atlas, the template store (with the templates it has parsed),
// the keys of the addressables catalog and, once, the catalogs and
// settings. A tool that plays many levels loads it once and hands it to
// each session instead of re-reading the folders. Must outlive every
// session that uses it.
class SharedContent {
public:
    static std::unique_ptr<SharedContent> Load(const std::filesystem::path& contentDir);
    ~SharedContent();
    SharedContent(const SharedContent&) = delete;
    SharedContent& operator=(const SharedContent&) = delete;

    const std::filesystem::path& ContentDir() const { return contentDir_; }
    engine::SpriteAtlas& Atlas() { return *atlas_; }
    engine::ResourceStore& Resources() { return *resources_; }
    // The addressables catalog as read once (a bad entry an empty key).
    const std::vector<std::string>& CatalogKeys() const { return catalogKeys_; }

private:
    explicit SharedContent(std::filesystem::path contentDir);

    std::filesystem::path contentDir_;
    std::unique_ptr<engine::SpriteAtlas> atlas_;
    std::unique_ptr<engine::ResourceStore> resources_;
    std::vector<std::string> catalogKeys_;
};
