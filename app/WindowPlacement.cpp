#include "WindowPlacement.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/log/Log.h"

namespace {

constexpr const char* kFileName = "window.json";
// Smaller than this is a window nobody could play in.
constexpr int kSmallest = 120;

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kFileName;
    std::ifstream in(file);
    if (!in) {
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(in, nullptr, false);
    WindowPlacement placement;
    try {
        placement.x = json.at("x").get<int>();
        placement.y = json.at("y").get<int>();
        placement.width = json.at("width").get<int>();
        placement.height = json.at("height").get<int>();
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Warning("Window placement " + file.string() + " is unreadable (" + error.what() +
                             "); the window opens at its default place");
        return std::nullopt;
    }
    if (placement.width < kSmallest || placement.height < kSmallest) {
        engine::Log::Warning("Window placement " + file.string() + " is too small; the window opens at its default size");
        return std::nullopt;
    }
    return placement;
}

void WindowPlacement::Save(const std::filesystem::path& dataDir) const {
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    const std::filesystem::path file = dataDir / kFileName;
    const std::filesystem::path temporary = dataDir / (std::string(kFileName) + ".tmp");
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"x", x}, {"y", y}, {"width", width}, {"height", height}}.dump() << "\n";
        if (!out) {
            engine::Log::Warning("Window placement could not be written to " + temporary.string());
            return;
        }
    }
    // A crash mid-write leaves the previous file, never half of one.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        engine::Log::Warning("Window placement could not be saved as " + file.string() + ": " + error.message());
    }
}
