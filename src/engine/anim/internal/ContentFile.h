#pragma once

#include <optional>
#include <string>

namespace engine {

// Whole-file reads for content loaders.
class ContentFile {
public:
    // Nullopt when the file cannot be opened or read.
    static std::optional<std::string> Read(const std::string& path);
};

}  // namespace engine
