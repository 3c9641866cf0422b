#pragma once

#include <filesystem>

namespace engine {

// Where the player's files live on this machine.
class DataDir {
public:
    // $XDG_DATA_HOME/looline, else $HOME/.local/share/looline. A relative
    // XDG_DATA_HOME is ignored, as the XDG rules ask.
    static std::filesystem::path Default();
    // The key-value store inside a data folder.
    static std::filesystem::path SaveFile(const std::filesystem::path& dir);
};

}  // namespace engine
