#include "engine/storage/DataDir.h"

#include "engine/log/Log.h"

#include <cstdlib>
#include <string_view>

namespace engine {
namespace {

std::filesystem::path Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || std::string_view(value).empty())
        return {};
    return value;
}

}  // namespace

std::filesystem::path DataDir::Default() {
    const std::filesystem::path xdg = Environment("XDG_DATA_HOME");
    if (xdg.is_absolute())
        return xdg / "looline";
    const std::filesystem::path home = Environment("HOME");
    if (!home.empty())
        return home / ".local" / "share" / "looline";
    // Without a home there is nowhere standard; the working folder at least
    // keeps the save next to the game instead of losing it.
    Log::Warning("DataDir: neither XDG_DATA_HOME nor HOME is set; using ./looline-data");
    return "looline-data";
}

std::filesystem::path DataDir::SaveFile(const std::filesystem::path& dir) {
    return dir / "save.db";
}

}  // namespace engine
