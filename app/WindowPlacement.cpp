/*
 * Reads and writes the window's position and size as a small JSON object. Load accepts a file only
 * as a whole: one missing or unusable number, or a size under the minimum, gives nullopt and a
 * warning, while a file that cannot be opened gives nullopt silently. Save writes a temporary file
 * beside the real one and renames it into place. Neither passes a failure on to the caller beyond
 * the log and the empty result.
 */
#include "WindowPlacement.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/json/JsonReader.h"
#include "engine/log/Log.h"

namespace {

constexpr const char* kFileName = "window.json";
// Smaller than this is a window nobody could play in.
constexpr int kSmallest = 120;

// A whole number that fits an int; a float or an integer beyond it is refused,
// as converting it would be undefined.
bool ReadInt(const nlohmann::json& json, const char* key, int& out) {
    // The key must be known to exist before it is indexed: operator[] on a const json is undefined
    // for a missing key.
    if (!json.is_object() || !json.contains(key) || !json[key].is_number_integer())
        return false;
    const nlohmann::json& value = json[key];
    // Unsigned values are compared as unsigned. Read as int64, 18446744073709551615 would become
    // -1 and pass the range check.
    if (value.is_number_unsigned()
            ? value.get<std::uint64_t>() > std::uint64_t{INT_MAX}
            : value.get<std::int64_t>() < INT_MIN || value.get<std::int64_t>() > INT_MAX) {
        return false;
    }
    out = static_cast<int>(value.get<std::int64_t>());
    return true;
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / kFileName;
    std::ifstream in(file);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    nlohmann::json json;
    WindowPlacement placement;
    const engine::JsonReader::Error error = engine::JsonReader::Parse(text.str(), json);
    std::string reason = error ? error.Text() : std::string();
    if (!error) {
        for (auto [key, target] :
             {std::pair{"x", &placement.x}, std::pair{"y", &placement.y},
              std::pair{"width", &placement.width}, std::pair{"height", &placement.height}}) {
            // The first bad key sets the reason and the keys after it are not read. Fields filled
            // before it do not matter, since the whole placement is then dropped.
            if (reason.empty() && !ReadInt(json, key, *target))
                reason = std::string("\"") + key + "\" is not a whole number of pixels";
        }
    }
    if (!reason.empty()) {
        engine::Log::Warning("Window placement " + file.string() + " is unreadable (" + reason +
                             "); the window opens at its default place");
        return std::nullopt;
    }
    // Only the size has a limit: 119 by 960 is refused and 120 by 120 passes. Any int is taken for
    // x and y, negative ones included.
    if (placement.width < kSmallest || placement.height < kSmallest) {
        engine::Log::Warning("Window placement " + file.string() +
                             " is too small; the window opens at its default size");
        return std::nullopt;
    }
    return placement;
}

void WindowPlacement::Save(const std::filesystem::path& dataDir) const {
    std::error_code error;
    // A failure here is not checked on its own: without the folder the stream below cannot open,
    // and that is what gets reported.
    std::filesystem::create_directories(dataDir, error);
    const std::filesystem::path file = dataDir / kFileName;
    // In the same folder as the target, so the rename does not have to cross file systems.
    const std::filesystem::path temporary = dataDir / (std::string(kFileName) + ".tmp");
    {
        // The inner block closes the stream before the file is renamed.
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
        engine::Log::Warning("Window placement could not be saved as " + file.string() + ": " +
                             error.message());
    }
}
