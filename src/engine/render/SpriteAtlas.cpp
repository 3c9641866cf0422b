/*
 * Keeps sprites in a map keyed by name and fills it from JSON files, whole folders or single
 * sprites. Loading goes from LoadDirectory to LoadFile to SpriteFile::Load, and refusals are
 * logged here and returned as false. Drawing code looks sprites up through Find, which falls back
 * to one shared empty sprite.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/render/SpriteFile.h"

namespace engine {

bool SpriteAtlas::LoadFile(const std::string& path) {
    std::vector<VectorSprite> sprites;
    std::string error;
    if (!SpriteFile::Load(path, sprites, error)) {
        Log::Error("Sprite file refused: " + error);
        return false;
    }
    // Checks all names before the first insert, so a clash leaves the atlas as it was. Repeats
    // within the file were already refused by SpriteFile::Parse.
    for (const VectorSprite& sprite : sprites) {
        if (Contains(sprite.Name())) {
            Log::Error("Sprite file refused: " + path + ": /sprites: the sprite \"" + sprite.Name() +
                       "\" is already in the atlas");
            return false;
        }
    }
    for (VectorSprite& sprite : sprites) {
        std::string name = sprite.Name();
        sprites_.emplace(std::move(name), std::move(sprite));
    }
    return true;
}

bool SpriteAtlas::LoadDirectory(const std::string& folder) {
    std::error_code ec;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path().string());
        }
    }
    // A folder that cannot be opened gives an end iterator, so the loop above ran zero times.
    if (ec) {
        Log::Error("Sprite folder cannot be read: " + folder + " (" + ec.message() + ")");
        return false;
    }
    // Directory order is unspecified; sorting makes a.json win over b.json whenever both hold the
    // same name.
    std::sort(files.begin(), files.end());
    bool ok = true;
    for (const std::string& file : files) {
        // LoadFile stands left of && so that it still runs after an earlier refusal.
        ok = LoadFile(file) && ok;
    }
    return ok;
}

bool SpriteAtlas::Add(VectorSprite sprite) {
    if (sprite.Name().empty() || Contains(sprite.Name())) {
        Log::Error("Sprite not added: the name \"" + sprite.Name() + "\" is empty or already in the atlas");
        return false;
    }
    std::string name = sprite.Name();
    sprites_.emplace(std::move(name), std::move(sprite));
    return true;
}

const VectorSprite& SpriteAtlas::Find(std::string_view name) const {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) {
        return it->second;
    }
    if (warned_.find(name) == warned_.end()) {
        warned_.emplace(name);
        Log::Warning("Sprite not found in atlas: " + std::string(name));
    }
    return empty_;
}

bool SpriteAtlas::Contains(std::string_view name) const {
    return sprites_.find(name) != sprites_.end();
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, sprite] : sprites_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
