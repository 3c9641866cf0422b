#pragma once

#include <filesystem>
#include <string>

#include "engine/runtime/TemplateLibrary.h"

namespace fuzz {

// Loads every shipped template under `folder` into the library's cache, as
// the game's main thread keeps them: a fuzzed template nests them by key, and
// reading and checking them again at every execution tested nothing new.
inline void CacheTemplates(engine::TemplateLibrary& library, const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(library.Root() / folder, error)) {
        if (entry.path().extension() == ".json")
            library.Load(folder + "/" + entry.path().stem().string());
    }
}

}  // namespace fuzz
