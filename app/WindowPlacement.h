#pragma once

#include <filesystem>
#include <optional>

// Where the window was when the game last closed, kept in
// <data-dir>/window.json so the next run opens it there again.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 540;
    int height = 960;

    // Nothing when there is no file yet; a broken file is reported and ignored.
    static std::optional<WindowPlacement> Load(const std::filesystem::path& dataDir);
    void Save(const std::filesystem::path& dataDir) const;
};
