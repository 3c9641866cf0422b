#pragma once

#include <string>
#include <vector>

#include "engine/render/VectorSprite.h"

namespace engine {

// Reads the sprite files of content/sprites/ (format in its README.md).
// A file is taken whole or refused whole.
class SpriteFile {
public:
    // On failure `error` reads "<file>: <JSON path>: <reason>" and `sprites` is untouched.
    static bool Parse(const std::string& text, const std::string& fileName,
                      std::vector<VectorSprite>& sprites, std::string& error);
    static bool Load(const std::string& path, std::vector<VectorSprite>& sprites, std::string& error);
};

}  // namespace engine
