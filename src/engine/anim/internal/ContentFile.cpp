/*
 * Reads a whole file in binary mode, so line endings arrive unchanged; an empty file gives an
 * empty string, not nullopt.
 */
#include "engine/anim/internal/ContentFile.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ContentFile::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

}  // namespace engine
