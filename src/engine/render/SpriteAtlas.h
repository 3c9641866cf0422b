#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/VectorSprite.h"

namespace engine {

// The sprites of the game by name. Lookups never fail: an unknown name
// gives the empty sprite (drawn as nothing) and one warning per name.
class SpriteAtlas {
public:
    // Adds every sprite of one file, or none of them when the file is
    // malformed or repeats a name already in the atlas (logged with the
    // file, the JSON path and the reason).
    bool LoadFile(const std::string& path);
    // Every *.json of the folder, in name order; false if any was refused
    // (the others are still loaded).
    bool LoadDirectory(const std::string& folder);
    // False (and nothing changes) for a name already taken.
    bool Add(VectorSprite sprite);

    const VectorSprite& Find(std::string_view name) const;
    bool Contains(std::string_view name) const;
    std::vector<std::string> Names() const;
    size_t Size() const { return sprites_.size(); }

private:
    std::map<std::string, VectorSprite, std::less<>> sprites_;
    mutable std::set<std::string, std::less<>> warned_;
    VectorSprite empty_;
};

}  // namespace engine
