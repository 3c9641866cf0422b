/*
 * Copies the valid records of the analytics file to a stream, leaving out blank and broken lines.
 */
#include "KorbaltFoundation/analytics/DumpAnalytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "KorbaltFoundation/analytics/LocalAnalyticsService.h"
#include "engine/log/Log.h"

namespace KorbaltFoundation {

int DumpAnalytics(const std::filesystem::path& dataDir, std::ostream& out) {
    const std::filesystem::path file = dataDir / LocalAnalyticsService::kFileName;
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined also counts as
    // nothing recorded.
    if (!std::filesystem::exists(file, error)) {
        engine::Log::Info("Analytics " + file.string() + ": nothing recorded yet");
        return 0;
    }
    std::ifstream in(file);
    if (!in) {
        engine::Log::Error("Analytics " + file.string() + ": cannot be read");
        return 1;
    }
    std::string line;
    // The number advances on blank and skipped lines too, so it matches the line in the file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty()) {
            continue;
        }
        // With exceptions off, bad text gives a discarded value instead of ending the dump.
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.is_discarded() || !record.is_object()) {
            engine::Log::Warning("Analytics " + file.string() + ": line " + std::to_string(number) +
                                 " is not a JSON object and is skipped");
            continue;
        }
        // The original text is printed, not the parsed record, so key order and number format stay
        // as written.
        out << line << '\n';
    }
    return 0;
}

}  // namespace KorbaltFoundation
